#pragma once
// The project's 32 named physics layers and its tags, read from the project settings file
// (assets/project_settings.json): {"layers": {"0": "Default", ...}, "tags": ["Untagged", ...]}.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Physics/LayerMask.h"

namespace Engine {

class PhysicsSettings {
public:
    // The engine's own layers (Default, TransparentFX, Ignore Raycast, Water, UI) and built-in tags,
    // which hold until a project file is loaded.
    PhysicsSettings();

    // Replaces the layers and tags with the file's. A missing or malformed file is logged as one error that
    // names the file and the place, and the current layers and tags are kept.
    bool LoadFromFile(const std::string& path);
    // The same from text already read; `sourceName` is what the error message calls it.
    bool LoadFromText(std::string_view text, std::string_view sourceName);

    int NameToLayer(std::string_view name) const;  // -1 for a name no layer has
    std::string LayerToName(int layer) const;      // empty for an unnamed or out-of-range layer
    // The layers of the given names; names no layer has are left out.
    LayerMask GetMask(std::initializer_list<std::string_view> layerNames) const;

    bool IsTag(std::string_view tag) const;
    const std::vector<std::string>& Tags() const { return m_tags; }

    // The current runtime's settings; the program loads the project file into them at start.
    static PhysicsSettings& Current();

private:
    std::array<std::string, LayerMask::LayerCount> m_layerNames;
    std::vector<std::string> m_tags;
};

}  // namespace Engine
