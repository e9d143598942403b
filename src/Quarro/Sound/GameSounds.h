#pragma once
// The game's sounds by name, the channels they play on, and the one way the game's components play them.
// Every clip is a file of assets/audio made by scripts/make_sounds.py.
#include <string_view>

#include "engine/Audio/AudioService.h"

namespace Quarro::Sound {

namespace Channels {
inline constexpr const char* Effects = "effects";      // the run: pickups, fights, zones, finishes
inline constexpr const char* Steps = "steps";          // the runner's feet, shuffled
inline constexpr const char* Interface = "interface";  // buttons, the boss gauge, win and lose
inline constexpr const char* Music = "music";          // one loop a level
}  // namespace Channels

namespace Clips {
inline constexpr const char* PickupArmor = "pickup_armor";
inline constexpr const char* PickupHelmet = "pickup_helmet";
inline constexpr const char* PickupWeapon = "pickup_weapon";
inline constexpr const char* Kill = "kill";
inline constexpr const char* Hit = "hit";
inline constexpr const char* Death = "death";
inline constexpr const char* Jump = "jump";
inline constexpr const char* Sneak = "sneak";
inline constexpr const char* Finish = "finish";
inline constexpr const char* WallBreak = "wall_break";
inline constexpr const char* BossTap = "boss_tap";
inline constexpr const char* Win = "win";
inline constexpr const char* Lose = "lose";
inline constexpr const char* Button = "button";
inline constexpr const char* DefaultMusic = "music_meadow";
}  // namespace Clips

class GameSounds {
public:
    // The current runtime's audio, with the game's channels set up on first use.
    static Engine::AudioService& Audio();
    static Engine::VoiceId Play(std::string_view channel, std::string_view clip,
                                const Engine::AudioPlayOptions& options = {});
    static Engine::VoiceId PlayStep(float volume);
    // Every channel of the game, for the sound switch.
    static void SetGameChannelsMuted(bool muted);
};

}  // namespace Quarro::Sound
