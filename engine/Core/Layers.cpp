/*
 * Keeps the layer names and tags in a service of the current runtime, filled with defaults when it
 * is created. The static methods of Layers and Tags fetch that service on each call, so they need
 * a current runtime.
 */
#include "engine/Core/Layers.h"

#include <algorithm>

#include "engine/Core/Runtime.h"

namespace Engine {

namespace {
std::array<std::string, Layers::Count> DefaultLayerNames() {
    std::array<std::string, Layers::Count> names{};
    // Slots not named here, such as 3, stay empty and count as unnamed.
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

struct LayersState final : RuntimeService {
    std::array<std::string, Layers::Count> names = DefaultLayerNames();
    std::vector<std::string> tags{"Untagged",   "Respawn", "Finish",        "EditorOnly",
                                  "MainCamera", "Player",  "GameController"};
};

std::array<std::string, Layers::Count>& LayerNames() { return Runtime::Current().Service<LayersState>().names; }

std::vector<std::string>& TagList() { return Runtime::Current().Service<LayersState>().tags; }
}  // namespace

void Layers::SetName(int layer, std::string name) {
    // A layer out of range is ignored.
    if (layer >= 0 && layer < Count) LayerNames()[static_cast<size_t>(layer)] = std::move(name);
}

void Layers::ResetToDefaults() { LayerNames() = DefaultLayerNames(); }

int Layers::NameToLayer(std::string_view name) {
    const auto& names = LayerNames();
    for (int i = 0; i < Count; ++i) {
        // Unnamed slots are skipped, so an empty name finds no layer instead of the first free
        // slot. If two layers share a name, the lower index is returned.
        if (!names[static_cast<size_t>(i)].empty() && names[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    // Static, so the reference returned for a layer out of range stays valid after the call.
    static const std::string none;
    return layer >= 0 && layer < Count ? LayerNames()[static_cast<size_t>(layer)] : none;
}

// Replaces the whole list, so a default tag survives only if the caller includes it.
void Tags::Set(std::vector<std::string> tags) { TagList() = std::move(tags); }
bool Tags::IsDefined(std::string_view tag) {
    const auto& tags = TagList();
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}
const std::vector<std::string>& Tags::All() { return TagList(); }

}  // namespace Engine
