/*
 * Converts a command between its struct and the JSON kept in an attribute. Reading is lenient: a
 * member that is missing or of the wrong type falls back to its default instead of failing, while
 * writing puts out every member, so what is written reads back as the same command.
 */
#include "VantorTools/Talvex/Command.h"

namespace VantorTools::Talvex {

namespace {
// A fraction read as int is cut off: 2.7 gives 2.
template <typename T>
T Number(const Engine::Json& json, const char* key, T fallback) {
    const auto it = json.find(key);
    return it != json.end() && it->is_number() ? it->get<T>() : fallback;
}

// Both numbers or nothing: [10, 200] gives (10, 200), but [10] or [10, "a"] gives (0, 0). The size
// is checked before the elements are touched.
template <typename V, typename T>
V Pair(const Engine::Json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return V(0);
    return V((*it)[0].get<T>(), (*it)[1].get<T>());
}
}  // namespace

std::optional<Command> Command::Of(const std::vector<Engine::Attribute>& attributes) {
    const Engine::Attribute* found = Engine::FindAttribute(attributes, AttributeName);
    if (!found) return std::nullopt;
    return FromJson(found->value);
}

// A bare string is shorthand for the description alone; other JSON that is not an object gives a
// default command.
Command Command::FromJson(const Engine::Json& json) {
    Command command;
    if (json.is_string()) command.description = json.get<std::string>();
    if (!json.is_object()) return command;
    if (const auto it = json.find("description"); it != json.end() && it->is_string())
        command.description = it->get<std::string>();
    command.stepInt = Number<int>(json, "stepInt", 0);
    command.rangeInt = Pair<Engine::Vector2Int, int>(json, "rangeInt");
    command.stepFloat = Number<float>(json, "stepFloat", 0.0f);
    command.rangeFloat = Pair<Engine::Vector2, float>(json, "rangeFloat");
    return command;
}

void to_json(Engine::Json& json, const Command& command) {
    // Each entry is a pair starting with a string, which is what makes the library build an object
    // here and not an array.
    json = {{"description", command.description},
            {"stepInt", command.stepInt},
            {"rangeInt", {command.rangeInt.x, command.rangeInt.y}},
            {"stepFloat", command.stepFloat},
            {"rangeFloat", {command.rangeFloat.x, command.rangeFloat.y}}};
}

}  // namespace VantorTools::Talvex
