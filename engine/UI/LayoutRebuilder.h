#pragma once
// Layout on demand, for code that adds children and wants their places in the same frame.
namespace Engine {

class RectTransform;

class LayoutRebuilder {
public:
    // Runs the fitters and layout groups at and below `root` and places its rect transforms now.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace Engine
