#include "Vantor/Internal/IAPManager.h"

#include <limits>

#include "engine/Core/Log.h"
#include "engine/Services/PreferenceStore.h"

namespace Vantor::Internal {

bool IAPManager::HasNoAds() const {
    const Engine::PreferenceStore& store = Engine::PreferenceStore::Current();
    if (!store.HasKey(kNoAdsKey)) return false;
    // A stored int never equals both sentinels, so two reads tell an int from another type.
    constexpr int kLow = std::numeric_limits<int>::min();
    const int value = store.GetInt(kNoAdsKey, kLow);
    if (value == kLow && store.GetInt(kNoAdsKey, kLow + 1) != kLow) {
        if (!m_wrongTypeReported) {
            m_wrongTypeReported = true;
            Engine::Log::Error(std::string("[Vantor] the preference \"") + kNoAdsKey + "\" is not an int; read as 0");
        }
        return false;
    }
    return value == 1;
}

}  // namespace Vantor::Internal
