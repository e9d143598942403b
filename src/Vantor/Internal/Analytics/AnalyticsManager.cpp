#include "Vantor/Internal/Analytics/AnalyticsManager.h"

namespace Vantor::Internal::Analytics {

// This build has no publisher backend: the report is counted, not sent.
void AnalyticsManager::BannerLoaded(const std::string&, const std::string&, const std::string&, const std::string&) {
    ++m_bannersLoaded;
}

}  // namespace Vantor::Internal::Analytics
