#pragma once
// The preference property for a colour, stored as a float array (r, g, b, a).
#include "PrefsProperty/PrefsPropertySingle.h"
#include "PrefsProperty/PrefsX.h"

namespace PrefsProperty {

class Color final : public PrefsPropertySingle<Engine::Color> {
public:
    using PrefsPropertySingle<Engine::Color>::PrefsPropertySingle;

protected:
    Engine::Color PPGet() const override { return PrefsX::GetColor(key, defaultValue); }
    void PPSet(const Engine::Color& value) override { PrefsX::SetColor(key, value); }
};

}  // namespace PrefsProperty
