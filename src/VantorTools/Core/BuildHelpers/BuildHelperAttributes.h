#pragma once
// Markers read by editor tooling only; they change nothing while the game runs.
#include <string>
#include <utility>

namespace VantorTools::Core::BuildHelpers {

struct ScriptingSymbolAttribute {
    explicit ScriptingSymbolAttribute(std::string value) : Value(std::move(value)) {}
    std::string Value;
};
struct SetupBuildSettingAttribute {};
struct SetupBuildSettingJSONAttribute {};
struct HideInNormalInspectorAttribute {};
struct LayerDropdownAttribute {};
struct TagDropdownAttribute {};
// A component class's execution order; in this engine the class states it as `ExecutionOrder`.
struct ScriptExecutionOrderAttribute {
    constexpr explicit ScriptExecutionOrderAttribute(int executionOrder) : ExecutionOrder(executionOrder) {}
    int ExecutionOrder;
};

}  // namespace VantorTools::Core::BuildHelpers
