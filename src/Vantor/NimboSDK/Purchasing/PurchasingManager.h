#pragma once
// The publisher's purchase flow; the removal of ads is read from the preferences (Vantor::Internal::IAPManager).
namespace Vantor::NimboSDK::Purchasing {

class PurchasingManager {
public:
    void Initialize() {}
};

}  // namespace Vantor::NimboSDK::Purchasing
