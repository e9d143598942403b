#pragma once
// How well the autoplay bot plays, for the balance report: how often it misreads what it sees, how late
// its thumb follows its decisions, and how far off its chosen line it settles. Without a skill the bot
// grows careless with every win in a row, which is what the demo and the end-to-end runs use.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quarro::App {

struct BotSkill {
    std::string name;
    float lapseChance = 0.0f;  // per thing seen: noticed late, or an enemy or item misjudged
    int reactionFrames = 0;    // the finger acts on what was decided this many frames ago
    float laneNoise = 0.0f;    // course units: the largest offset from the chosen line

    static const std::vector<BotSkill>& All();
    static std::optional<BotSkill> Named(std::string_view name);
};

}  // namespace Quarro::App
