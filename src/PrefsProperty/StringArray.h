#pragma once
// The preference property for an array of string values, stored through PrefsX.
#include <string>
#include <vector>

#include "PrefsProperty/PrefsPropertyArray.h"
#include "PrefsProperty/PrefsX.h"

namespace PrefsProperty {

class StringArray final : public PrefsPropertyArray<std::string> {
public:
    using PrefsPropertyArray<std::string>::PrefsPropertyArray;

protected:
    std::vector<std::string> PPGet() const override { return PrefsX::GetStringArray(key, defaultValue, defaultSize); }
    void PPSet(const std::vector<std::string>& value) override { PrefsX::SetStringArray(key, value); }
};

}  // namespace PrefsProperty
