#pragma once
// The preference property for an array of bool values, stored through PrefsX.
#include <vector>

#include "PrefsProperty/PrefsPropertyArray.h"
#include "PrefsProperty/PrefsX.h"

namespace PrefsProperty {

class BoolArray final : public PrefsPropertyArray<bool> {
public:
    using PrefsPropertyArray<bool>::PrefsPropertyArray;

protected:
    std::vector<bool> PPGet() const override { return PrefsX::GetBoolArray(key, defaultValue, defaultSize); }
    void PPSet(const std::vector<bool>& value) override { PrefsX::SetBoolArray(key, value); }
};

}  // namespace PrefsProperty
