#pragma once
// The inspector's mark on a field or a method of a component, as an attribute of the type registry:
//
//   type.Field("m_fov", &CameraTalvexDebug::m_fov).Attr(Command::AttributeName, Command(10, 200));
//   type.Method("Next_Level", &GameManager::Next_Level).Attr(Command::AttributeName, Command(""));
//
// A marked method shows as a button. In JSON (what the attribute stores) a command reads
// {"description": "", "stepInt": 0, "rangeInt": [0, 0], "stepFloat": 0, "rangeFloat": [0, 0]};
// members left out keep their defaults, so {"description": ""} marks a method too.
#include <optional>
#include <string>
#include <vector>

#include "engine/Math/Vector.h"
#include "engine/Reflection/ClassInfo.h"

namespace VantorTools::Talvex {

struct Command {
    static constexpr const char* AttributeName = "Command";

    std::string description;
    int stepInt = 0;
    Engine::Vector2Int rangeInt{0, 0};  // x = min, y = max
    float stepFloat = 0.0f;
    Engine::Vector2 rangeFloat{0.0f, 0.0f};  // x = min, y = max

    Command() = default;
    explicit Command(std::string text) : description(std::move(text)) {}
    explicit Command(const char* text) : description(text ? text : "") {}
    explicit Command(int step) : stepInt(step) {}
    Command(int min, int max) : rangeInt(min, max) {}
    explicit Command(float step) : stepFloat(step) {}
    Command(float min, float max) : rangeFloat(min, max) {}

    // The first command among the attributes; none when there is none.
    static std::optional<Command> Of(const std::vector<Engine::Attribute>& attributes);
    static Command FromJson(const Engine::Json& json);
};

// The attribute's value (nlohmann's conversion hook, so a Command passes where a Json is expected).
void to_json(Engine::Json& json, const Command& command);

}  // namespace VantorTools::Talvex
