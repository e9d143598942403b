#pragma once

namespace VantorTools::TouchInput {

// Marks a class with the order its frame hooks should run in. Our components declare
// `static constexpr int ExecutionOrder` instead; this is kept for code that names the order this way.
struct ScriptOrder {
    int order = 0;
    explicit ScriptOrder(int scriptOrder) : order(scriptOrder) {}
};

}  // namespace VantorTools::TouchInput
