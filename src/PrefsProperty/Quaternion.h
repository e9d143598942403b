#pragma once
// The preference property for a rotation, stored as a float array (x, y, z, w).
#include "PrefsProperty/PrefsPropertySingle.h"
#include "PrefsProperty/PrefsX.h"

namespace PrefsProperty {

class Quaternion final : public PrefsPropertySingle<Engine::Quaternion> {
public:
    using PrefsPropertySingle<Engine::Quaternion>::PrefsPropertySingle;

protected:
    Engine::Quaternion PPGet() const override { return PrefsX::GetQuaternion(key, defaultValue); }
    void PPSet(const Engine::Quaternion& value) override { PrefsX::SetQuaternion(key, value); }
};

}  // namespace PrefsProperty
