/*
 * Reads and writes one float directly in the current preference store, without PrefsX, while the
 * base class adds the previous value and the events around each write.
 */
#pragma once
// The preference property for a float stored natively.
#include "engine/Services/PreferenceStore.h"
#include "PrefsProperty/PrefsPropertySingle.h"

namespace PrefsProperty {

class Float final : public PrefsPropertySingle<float> {
public:
    using PrefsPropertySingle<float>::PrefsPropertySingle;

protected:
    float PPGet() const override { return Engine::PreferenceStore::Current().GetFloat(key, defaultValue); }
    void PPSet(const float& value) override { Engine::PreferenceStore::Current().SetFloat(key, value); }
};

}  // namespace PrefsProperty
