#pragma once
// The preference property for an array of int values, stored through PrefsX.
#include <vector>

#include "PrefsProperty/PrefsPropertyArray.h"
#include "PrefsProperty/PrefsX.h"

namespace PrefsProperty {

class IntArray final : public PrefsPropertyArray<int> {
public:
    using PrefsPropertyArray<int>::PrefsPropertyArray;

protected:
    std::vector<int> PPGet() const override { return PrefsX::GetIntArray(key, defaultValue, defaultSize); }
    void PPSet(const std::vector<int>& value) override { PrefsX::SetIntArray(key, value); }
};

}  // namespace PrefsProperty
