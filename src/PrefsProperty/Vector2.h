#pragma once
// The preference property for a 2D vector, stored as a float array.
#include "PrefsProperty/PrefsPropertySingle.h"
#include "PrefsProperty/PrefsX.h"

namespace PrefsProperty {

class Vector2 final : public PrefsPropertySingle<Engine::Vector2> {
public:
    using PrefsPropertySingle<Engine::Vector2>::PrefsPropertySingle;

protected:
    Engine::Vector2 PPGet() const override { return PrefsX::GetVector2(key, defaultValue); }
    void PPSet(const Engine::Vector2& value) override { PrefsX::SetVector2(key, value); }
};

}  // namespace PrefsProperty
