/*
 * Offers an enum's values in a drop-down and writes the chosen one to the bound field. Load fills
 * the option list and the value table in the same order, and DropEdit relies on that to turn the
 * selected index back into a name for Edit.
 */
#include "VantorTools/Talvex/DropAgent.h"

#include <algorithm>

#include "engine/Reflection/Registration.h"
#include "engine/Reflection/TypeRegistry.h"

namespace VantorTools::Talvex {

// The sort is stable, so names sharing a value keep their declared order: A=2, B=0, C=2 gives B,
// A, C.
std::vector<std::pair<std::string, long long>> DropAgent::ValuesOf(const Engine::EnumInfo& info) {
    auto sorted = info.values;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return sorted;
}

void DropAgent::Load() {
    Agent::Load();
    if (!dropdown) return;
    dropdown->ClearOptions();
    dropdown->OnValueChanged().RemoveAllListeners();
    // Without a valid target the table is left as it is, so values set before Load still fill the
    // list. A bound field that is not an enum empties it.
    if (Valid()) {
        const Engine::FieldInfo* info = Field();
        type = info && info->type->kind == Engine::TypeKind::Enum
                   ? Engine::TypeRegistry::Instance().FindEnum(info->type->target)
                   : nullptr;
        values = type ? ValuesOf(*type) : decltype(values){};
    }
    if (values.empty()) return;
    std::vector<std::string> names;
    for (const auto& entry : values) names.push_back(entry.first);
    dropdown->AddOptions(names);
    // Added after the options, so filling the list cannot reach DropEdit.
    dropdown->OnValueChanged().AddListener([this](int) { DropEdit(); }, this);
    if (content) {
        // Allows 100 units for each option: three values make the list 300 high.
        content->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical,
                                           100.0f * static_cast<float>(values.size()));
    }
}

void DropAgent::DropEdit() {
    if (!dropdown) return;
    const int index = dropdown->Value();
    // Guards the table lookup against an index with no entry, such as a negative one.
    if (index < 0 || index >= static_cast<int>(values.size())) return;
    // Passes the name, not the number, since that is how enums travel in JSON; WriteValue leaves
    // it to the enum type's reader.
    Edit(values[static_cast<std::size_t>(index)].first);
}

}  // namespace VantorTools::Talvex

ENGINE_REGISTER(VantorTools::Talvex::DropAgent) {
    using D = VantorTools::Talvex::DropAgent;
    type.Base<VantorTools::Talvex::Agent>();
    type.Field("dropdown", &D::dropdown);
    type.Field("content", &D::content);
}
