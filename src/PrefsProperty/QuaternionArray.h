#pragma once
// The preference property for an array of Quaternion values, stored through PrefsX.
#include <vector>

#include "PrefsProperty/PrefsPropertyArray.h"
#include "PrefsProperty/PrefsX.h"

namespace PrefsProperty {

class QuaternionArray final : public PrefsPropertyArray<Engine::Quaternion> {
public:
    using PrefsPropertyArray<Engine::Quaternion>::PrefsPropertyArray;

protected:
    std::vector<Engine::Quaternion> PPGet() const override {
        return PrefsX::GetQuaternionArray(key, defaultValue, defaultSize);
    }
    void PPSet(const std::vector<Engine::Quaternion>& value) override { PrefsX::SetQuaternionArray(key, value); }
};

}  // namespace PrefsProperty
