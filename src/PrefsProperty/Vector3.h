#pragma once
// The preference property for a 3D vector, stored as a float array.
#include "PrefsProperty/PrefsPropertySingle.h"
#include "PrefsProperty/PrefsX.h"

namespace PrefsProperty {

class Vector3 final : public PrefsPropertySingle<Engine::Vector3> {
public:
    using PrefsPropertySingle<Engine::Vector3>::PrefsPropertySingle;

protected:
    Engine::Vector3 PPGet() const override { return PrefsX::GetVector3(key, defaultValue); }
    void PPSet(const Engine::Vector3& value) override { PrefsX::SetVector3(key, value); }
};

}  // namespace PrefsProperty
