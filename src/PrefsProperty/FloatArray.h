#pragma once
// The preference property for an array of float values, stored through PrefsX.
#include <vector>

#include "PrefsProperty/PrefsPropertyArray.h"
#include "PrefsProperty/PrefsX.h"

namespace PrefsProperty {

class FloatArray final : public PrefsPropertyArray<float> {
public:
    using PrefsPropertyArray<float>::PrefsPropertyArray;

protected:
    std::vector<float> PPGet() const override { return PrefsX::GetFloatArray(key, defaultValue, defaultSize); }
    void PPSet(const std::vector<float>& value) override { PrefsX::SetFloatArray(key, value); }
};

}  // namespace PrefsProperty
