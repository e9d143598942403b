#pragma once
// The preference property for a UTF-8 string stored natively.
#include <string>

#include "engine/Services/PreferenceStore.h"
#include "PrefsProperty/PrefsPropertySingle.h"

namespace PrefsProperty {

class String final : public PrefsPropertySingle<std::string> {
public:
    using PrefsPropertySingle<std::string>::PrefsPropertySingle;

protected:
    std::string PPGet() const override { return Engine::PreferenceStore::Current().GetString(key, defaultValue); }
    void PPSet(const std::string& value) override { Engine::PreferenceStore::Current().SetString(key, value); }
};

}  // namespace PrefsProperty
