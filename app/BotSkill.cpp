/*
 * Holds the fixed table of bot skills, built on first use, and finds one by its exact name; an
 * unknown name gives an empty optional.
 */
#include "BotSkill.h"

namespace Quarro::App {

const std::vector<BotSkill>& BotSkill::All() {
    static const std::vector<BotSkill> skills = {
        {"careful", 0.03f, 4, 0.0f},
        {"average", 0.25f, 12, 0.4f},
        {"careless", 0.45f, 20, 0.7f},
    };
    return skills;
}

std::optional<BotSkill> BotSkill::Named(std::string_view name) {
    for (const BotSkill& skill : All()) {
        if (skill.name == name) return skill;
    }
    return std::nullopt;
}

}  // namespace Quarro::App
