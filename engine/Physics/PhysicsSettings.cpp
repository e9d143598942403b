/*
 * Keeps the layer names and tags, starting from built-in ones and replacing them from JSON.
 * Loading goes from file to text to parsed JSON to a checked Parsed value, and only a fully
 * accepted one is moved into the members, so a failure at any stage changes nothing. When the
 * loaded object is the current runtime's, its names are also passed to the core's layer and tag
 * tables. Lookups are linear searches over the members.
 */
#include "engine/Physics/PhysicsSettings.h"

#include "engine/Core/Layers.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"
#include "engine/Core/Runtime.h"

namespace Engine {

namespace {

using Json = nlohmann::json;

// Read may stop halfway through filling this, so it is kept apart from the live settings. Layers
// the file does not list stay empty here, so a load replaces the built-in names instead of merging
// with them.
struct Parsed {
    std::array<std::string, LayerMask::LayerCount> layers;
    std::vector<std::string> tags;
};

// nlohmann's message already says "parse error at line L, column C: ..."; drop its "[json.exception...]" prefix.
std::string SyntaxErrorText(const Json::parse_error& error) {
    const std::string_view what = error.what();
    // The prefix ends at the first "] ", and the 2 added below skips those two characters. Without
    // such a prefix the whole message is kept.
    const std::size_t end = what.find("] ");
    return std::string(end == std::string_view::npos ? what : what.substr(end + 2));
}

// from_chars stops at the first character it cannot use without calling that an error, so the end
// is checked too: "12" gives 12, "3a" parses as 3 but is refused for the "a" left over, and "32"
// is out of range.
std::optional<int> LayerIndex(std::string_view key) {
    int index = -1;
    const auto [end, code] = std::from_chars(key.data(), key.data() + key.size(), index);
    if (code != std::errc{} || end != key.data() + key.size()) return std::nullopt;
    if (index < 0 || index >= LayerMask::LayerCount) return std::nullopt;
    return index;
}

// Reads the file's layers and tags into `out`; on a problem, returns where it is and what is wrong.
std::optional<std::string> Read(const Json& root, Parsed& out) {
    if (!root.is_object()) return "at /: expected an object with \"layers\" and \"tags\"";

    const auto layers = root.find("layers");
    if (layers == root.end() || !layers->is_object()) return "at /layers: expected an object of index: name";
    for (const auto& [key, value] : layers->items()) {
        const std::string where = "at /layers/" + key + ": ";
        const std::optional<int> index = LayerIndex(key);
        if (!index) return where + "a layer index is a whole number from 0 to 31";
        if (!value.is_string()) return where + "a layer name is a string";
        const auto& name = value.get_ref<const std::string&>();
        // Unnamed layers may repeat, but a real name must be unique, because NameToLayer returns
        // only the first match.
        if (!name.empty() && std::find(out.layers.begin(), out.layers.end(), name) != out.layers.end()) {
            return where + "the name \"" + name + "\" is already another layer's";
        }
        out.layers[static_cast<std::size_t>(*index)] = name;
    }

    const auto tags = root.find("tags");
    if (tags == root.end() || !tags->is_array()) return "at /tags: expected an array of names";
    for (std::size_t i = 0; i < tags->size(); ++i) {
        const Json& value = (*tags)[i];
        const std::string where = "at /tags/" + std::to_string(i) + ": ";
        // The type test has to come first: get_ref throws on a value that is not a string, and
        // Read is called outside the try block.
        if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
            return where + "a tag is a non-empty string";
        }
        const auto& tag = value.get_ref<const std::string&>();
        if (std::find(out.tags.begin(), out.tags.end(), tag) != out.tags.end()) {
            return where + "the tag \"" + tag + "\" is listed twice";
        }
        out.tags.push_back(tag);
    }
    // An empty result means success here; a string is the problem found.
    return std::nullopt;
}

}  // namespace

// Index 2 must agree with LayerMask::IgnoreRaycastLayer, which the default cast mask leaves out.
// Index 3 and those from 6 up start unnamed.
PhysicsSettings::PhysicsSettings()
    : m_tags{"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"} {
    m_layerNames[0] = "Default";
    m_layerNames[1] = "TransparentFX";
    m_layerNames[2] = "Ignore Raycast";
    m_layerNames[4] = "Water";
    m_layerNames[5] = "UI";
}

bool PhysicsSettings::LoadFromFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    ENGINE_FAIL_IF(!file, LogTags::Physics, path + ": cannot open the project settings file", false);
    std::ostringstream text;
    text << file.rdbuf();
    return LoadFromText(text.str(), path);
}

bool PhysicsSettings::LoadFromText(std::string_view text, std::string_view sourceName) {
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        // parse_error derives from Json::exception, so it needs the earlier handler to get its
        // shortened message.
        LogTags::Physics.Error(std::string(sourceName) + ": " + SyntaxErrorText(error));
        return false;
    } catch (const Json::exception& error) {  // a number beyond the double range
        LogTags::Physics.Error(std::string(sourceName) + ": " + error.what());
        return false;
    }
    Parsed parsed;
    if (const std::optional<std::string> problem = Read(root, parsed)) {
        LogTags::Physics.Error(std::string(sourceName) + ": " + *problem);
        return false;
    }
    m_layerNames = std::move(parsed.layers);
    m_tags = std::move(parsed.tags);
    // Scene files name layers and tags through the core's tables: keep them the same as these.
    if (this == &Current()) {
        // Passes all 32 layers, unnamed ones as empty strings, so that a name dropped by the new
        // file is not simply passed over.
        for (int layer = 0; layer < LayerMask::LayerCount; ++layer) Layers::SetName(layer, LayerToName(layer));
        // Tags means the core's table here, not the member function of that name: lookup before ::
        // ignores functions.
        Tags::Set(m_tags);
    }
    return true;
}

int PhysicsSettings::NameToLayer(std::string_view name) const {
    // An empty name would otherwise match the first unnamed layer, which is 3 with the built-in
    // names.
    if (name.empty()) return -1;
    const auto found = std::find(m_layerNames.begin(), m_layerNames.end(), name);
    return found == m_layerNames.end() ? -1 : static_cast<int>(found - m_layerNames.begin());
}

std::string PhysicsSettings::LayerToName(int layer) const {
    if (layer < 0 || layer >= LayerMask::LayerCount) return {};
    return m_layerNames[static_cast<std::size_t>(layer)];
}

// An unknown name becomes -1, which With ignores. With the built-in names, "Water" and "UI" set
// bits 4 and 5, giving 0x30.
LayerMask PhysicsSettings::GetMask(std::initializer_list<std::string_view> layerNames) const {
    LayerMask mask = LayerMask::Nothing();
    for (const std::string_view name : layerNames) mask = mask.With(NameToLayer(name));
    return mask;
}

bool PhysicsSettings::IsTag(std::string_view tag) const {
    return std::find(m_tags.begin(), m_tags.end(), tag) != m_tags.end();
}

namespace {
// Makes the settings a runtime service, so they belong to a runtime and Current() follows
// whichever one is current.
struct SettingsState final : RuntimeService {
    PhysicsSettings settings;
};
}  // namespace

PhysicsSettings& PhysicsSettings::Current() { return Runtime::Current().Service<SettingsState>().settings; }

}  // namespace Engine
