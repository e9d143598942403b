#pragma once
// The preference property for a 32-bit int stored natively.
#include "engine/Services/PreferenceStore.h"
#include "PrefsProperty/PrefsPropertySingle.h"

namespace PrefsProperty {

class Int final : public PrefsPropertySingle<int> {
public:
    using PrefsPropertySingle<int>::PrefsPropertySingle;

protected:
    int PPGet() const override { return Engine::PreferenceStore::Current().GetInt(key, defaultValue); }
    void PPSet(const int& value) override { Engine::PreferenceStore::Current().SetInt(key, value); }
};

}  // namespace PrefsProperty
