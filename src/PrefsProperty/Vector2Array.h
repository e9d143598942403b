#pragma once
// The preference property for an array of Vector2 values, stored through PrefsX.
#include <vector>

#include "PrefsProperty/PrefsPropertyArray.h"
#include "PrefsProperty/PrefsX.h"

namespace PrefsProperty {

class Vector2Array final : public PrefsPropertyArray<Engine::Vector2> {
public:
    using PrefsPropertyArray<Engine::Vector2>::PrefsPropertyArray;

protected:
    std::vector<Engine::Vector2> PPGet() const override {
        return PrefsX::GetVector2Array(key, defaultValue, defaultSize);
    }
    void PPSet(const std::vector<Engine::Vector2>& value) override { PrefsX::SetVector2Array(key, value); }
};

}  // namespace PrefsProperty
