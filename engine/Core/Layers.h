#pragma once
// The 32 named layers and the tags of the project (filled from the project settings at start), kept by the
// current runtime.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Layers {
public:
    static constexpr int Count = 32;
    static void SetName(int layer, std::string name);
    static void ResetToDefaults();
    static int NameToLayer(std::string_view name);     // -1 when unknown
    static const std::string& LayerToName(int layer);  // empty when unnamed or out of range
};

class Tags {
public:
    static void Set(std::vector<std::string> tags);
    static bool IsDefined(std::string_view tag);
    static const std::vector<std::string>& All();
};

}  // namespace Engine
