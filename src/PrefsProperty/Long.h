#pragma once
// The preference property for a 64-bit int, stored as two 32-bit halves.
#include <cstdint>

#include "PrefsProperty/PrefsPropertySingle.h"
#include "PrefsProperty/PrefsX.h"

namespace PrefsProperty {

class Long final : public PrefsPropertySingle<std::int64_t> {
public:
    using PrefsPropertySingle<std::int64_t>::PrefsPropertySingle;

protected:
    std::int64_t PPGet() const override { return PrefsX::GetLong(key, defaultValue); }
    void PPSet(const std::int64_t& value) override { PrefsX::SetLong(key, value); }
};

}  // namespace PrefsProperty
