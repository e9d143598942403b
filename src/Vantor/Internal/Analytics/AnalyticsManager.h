#pragma once
// The publisher's own analytics, as far as the ad bridge reports to it.
#include <string>

namespace Vantor::Internal::Analytics {

class AnalyticsManager {
public:
    void BannerLoaded(const std::string& impressionData, const std::string& adUnit, const std::string& countryCode,
                      const std::string& networkName);
    int BannersLoaded() const { return m_bannersLoaded; }

private:
    int m_bannersLoaded = 0;
};

}  // namespace Vantor::Internal::Analytics
