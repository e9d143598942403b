#pragma once
// The preference property for an array of Color values, stored through PrefsX.
#include <vector>

#include "PrefsProperty/PrefsPropertyArray.h"
#include "PrefsProperty/PrefsX.h"

namespace PrefsProperty {

class ColorArray final : public PrefsPropertyArray<Engine::Color> {
public:
    using PrefsPropertyArray<Engine::Color>::PrefsPropertyArray;

protected:
    std::vector<Engine::Color> PPGet() const override { return PrefsX::GetColorArray(key, defaultValue, defaultSize); }
    void PPSet(const std::vector<Engine::Color>& value) override { PrefsX::SetColorArray(key, value); }
};

}  // namespace PrefsProperty
