#pragma once
// An enum value chosen from a drop-down list of the enum's values.
#include <string>
#include <utility>
#include <vector>

#include "engine/UI/Dropdown.h"
#include "VantorTools/Talvex/Agent.h"

namespace VantorTools::Talvex {

class DropAgent final : public Agent {
    ENGINE_REFLECTABLE();

public:
    Engine::Ref<Engine::Dropdown> dropdown;
    Engine::Ref<Engine::RectTransform> content;  // the option list
    const Engine::EnumInfo* type = nullptr;
    std::vector<std::pair<std::string, long long>> values;  // ascending by value

    void Load() override;
    void DropEdit();

    // An enum's values in ascending order of value.
    static std::vector<std::pair<std::string, long long>> ValuesOf(const Engine::EnumInfo& info);
};

}  // namespace VantorTools::Talvex
