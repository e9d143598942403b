#pragma once
// The preference property for a switch, stored as the int 1 or 0.
#include "PrefsProperty/PrefsPropertySingle.h"
#include "PrefsProperty/PrefsX.h"

namespace PrefsProperty {

class Bool final : public PrefsPropertySingle<bool> {
public:
    using PrefsPropertySingle<bool>::PrefsPropertySingle;

protected:
    bool PPGet() const override { return PrefsX::GetBool(key, defaultValue); }
    void PPSet(const bool& value) override { PrefsX::SetBool(key, value); }
};

}  // namespace PrefsProperty
