#pragma once
// The preference property for an array of Vector3 values, stored through PrefsX.
#include <vector>

#include "PrefsProperty/PrefsPropertyArray.h"
#include "PrefsProperty/PrefsX.h"

namespace PrefsProperty {

class Vector3Array final : public PrefsPropertyArray<Engine::Vector3> {
public:
    using PrefsPropertyArray<Engine::Vector3>::PrefsPropertyArray;

protected:
    std::vector<Engine::Vector3> PPGet() const override {
        return PrefsX::GetVector3Array(key, defaultValue, defaultSize);
    }
    void PPSet(const std::vector<Engine::Vector3>& value) override { PrefsX::SetVector3Array(key, value); }
};

}  // namespace PrefsProperty
