#pragma once
// How the autoplay bot reads the course ahead: it looks at what a player sees (enemies and their levels,
// loose items and how they compare with what the runner wears, damage zones and shots, ramps and the
// cover of the sneak zones) and picks the line sideways that collects better items and beatable enemies
// and misses stronger ones. It plans over the next things in course order, as a player who sees a strong
// enemy behind an item goes for the item and then swerves.
//
// It is not a perfect player. Its carelessness grows with every run it wins in a row: for each thing it
// sees there is that chance of a lapse (it notices it too late, or takes on an enemy whatever its level
// and overrates an item), and now and then its attention drifts for a moment and the finger stays still.
// The draws come from the bot's own generator so that the game's random sequence stays what replays expect.
#include <array>
#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "Quarro/Inventory.h"
#include "engine/Core/Ref.h"

class Enemy;
namespace Quarro {
class Chunk;
class DamageZone;
class EnemyProjectile;
class JumpZone;
class LootItem;
class Player;
class SneakZone;
}  // namespace Quarro

namespace Quarro::App {

class BotLanePlanner {
public:
    // How far ahead the bot looks, in course units.
    static constexpr float Horizon = 18.0f;

    explicit BotLanePlanner(std::mt19937& random) : m_random(random) {}

    // A new course: what was seen on the last one is forgotten; `wonInARow` sets the carelessness.
    void NewRun(int wonInARow);
    // The lateral coordinate (world z) to steer the runner to now.
    float TargetLateral(Quarro::Player& runner, std::uint64_t frame);

    // The chance of a lapse on the current run, 0 to 1.
    float Carelessness() const { return m_carelessness; }
    // A fixed chance for this run, whatever came before.
    void SetCarelessness(float chance) { m_carelessness = chance; }

private:
    enum class Kind { Item, Enemy, Hazard, Ramp };
    struct Sighting {
        Kind kind = Kind::Hazard;
        float x = 0.0f;
        float zMin = 0.0f;  // lateral extent
        float zMax = 0.0f;
        int lvl = 0;  // as the bot reads it
        Quarro::Inventory::ELootType type = Quarro::Inventory::ELootType::Armor;
        float landingX = 0.0f;       // a ramp's
        bool looksBeatable = false;  // an enemy taken on whatever its level
    };
    // Where the runner sneaks: no fight starts there.
    struct Cover {
        float xMin = 0.0f, xMax = 0.0f, zMin = 0.0f, zMax = 0.0f;
    };
    struct Impression {
        float noticeDistance = Horizon;  // shorter when it reacts late
        bool overconfident = false;
        int overrated = 0;  // added to an item's level as it reads it
    };
    // What the runner carries into a stretch of course along one path.
    struct PathState {
        float score = 0.0f;
        int lvl = 0;
        std::array<int, 3> slots{};  // worn levels by kind
        float lockedUntil = 0.0f;    // x up to which an attack keeps the runner in its line
        float graceUntil = 0.0f;     // x up to which damage does not count
        float airborneUntil = 0.0f;  // x up to which a jump carries the runner over everything
        int from = -1;               // the lane of the previous stretch
    };

    // What is on the course. Searching the scene is the dearest thing the bot does, so it looks around
    // anew only every few frames (about a player's reaction time), and at once on a new course.
    struct Course {
        std::vector<Engine::Ref<Enemy>> enemies;
        std::vector<Engine::Ref<Quarro::LootItem>> items;
        std::vector<Engine::Ref<Quarro::DamageZone>> hazards;
        std::vector<Engine::Ref<Quarro::EnemyProjectile>> shots;
        std::vector<Engine::Ref<Quarro::JumpZone>> ramps;
        std::vector<Engine::Ref<Quarro::SneakZone>> covers;
        std::vector<Engine::Ref<Quarro::Chunk>> chunks;
        bool gathered = false;
        std::uint64_t frame = 0;
    };

    const Impression& ImpressionOf(std::uint64_t id);
    bool Inattentive(std::uint64_t frame, float lateral);
    void Gather(std::uint64_t frame);
    // What lies ahead of the runner, nearest first; notes the covers in reach and the course's width too.
    std::vector<Sighting> Look(const Quarro::Player& runner);
    std::vector<Sighting> SightingsAhead(const Engine::Vector3& at);
    void NoteCovers(const Engine::Vector3& at);
    void NoteLaneLimit(const Engine::Vector3& at);
    PathState StartState(const Quarro::Player& runner) const;
    void Meet(const Sighting& sighting, float lane, float runnerX, float fightReach, PathState& state) const;

    std::mt19937& m_random;
    std::unordered_map<std::uint64_t, Impression> m_impressions;
    Course m_course;
    float m_carelessness = 0.0f;
    std::uint64_t m_inattentiveUntil = 0;
    float m_inattentiveLine = 0.0f;
    // This frame's view.
    std::vector<Cover> m_covers;
    float m_laneLimit = 3.0f;
    float m_runnerHalfWidth = 0.4f;
};

}  // namespace Quarro::App
