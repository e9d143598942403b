/*
 * Builds and hands out the state behind the static VantorInternal accessors. The first access in a
 * runtime creates one InternalState, which loads the three configuration resources and then makes
 * the ad dispatcher over the adapter that the settings name. Adapter factories live outside that
 * state, in a process-wide table, so they outlast a single runtime and must be registered before
 * the state is created to be found.
 */
#include "Vantor/Internal/VantorInternal.h"

#include <chrono>
#include <filesystem>
#include <map>

#include "Vantor/Internal/Advertisement/AdvertisementManager.h"
#include "Vantor/Internal/Analytics/AnalyticsManager.h"
#include "Vantor/Internal/IAPConfiguration.h"
#include "Vantor/Internal/IAPManager.h"
#include "Vantor/Internal/VantorCustomConstants.h"
#include "Vantor/Internal/VantorSettings.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"

namespace Vantor::Internal {

namespace {

// A static inside the function is built on its first use, so a registration made by another source
// file's static initialiser cannot run before the map exists.
std::map<std::string, VantorInternal::AdapterFactory>& Adapters() {
    // process-wide: adapters join during static initialisation, as they are linked in
    static std::map<std::string, VantorInternal::AdapterFactory> adapters;
    return adapters;
}

double SystemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// The resource `name` as a T, or none with one error naming it. A file the reader could not parse has
// already been reported by the reader, naming the file and the place.
template <typename T>
std::unique_ptr<T> LoadConfiguration(const char* name) {
    Engine::Asset* asset = Engine::AssetDatabase::LoadResource(name);
    // The cast gives null both for a missing asset and for one of another type. The caller owns
    // the copy, so the state does not depend on the asset the database returned.
    if (auto* typed = dynamic_cast<T*>(asset)) return Engine::AssetDatabase::Copy(*typed);
    // The overload with an error code does not throw; a failed check returns false and is reported
    // as a missing file.
    std::error_code error;
    const bool exists = std::filesystem::exists(Engine::AssetDatabase::PathOf("resources", name, ".asset.json"), error);
    if (!exists) {
        Engine::Log::Error(std::string("[Vantor] the resource \"") + name + "\" is missing; defaults used");
    } else if (asset) {
        Engine::Log::Error(std::string("[Vantor] the resource \"") + name +
                           "\" is not of the expected type; defaults used");
    }
    // The result is not null even after a failure, which lets the accessors dereference it without
    // a check.
    return std::make_unique<T>();
}

std::unique_ptr<AdvertisementBase> MakeAdapter(const VantorSettings& settings) {
    if (settings.advertisementAdapter.empty()) return nullptr;
    auto found = Adapters().find(settings.advertisementAdapter);
    if (found == Adapters().end()) {
        Engine::Log::Error("[Vantor] no advertisement adapter named \"" + settings.advertisementAdapter + "\"");
        return nullptr;
    }
    std::unique_ptr<AdvertisementBase> adapter = found->second();
    // A factory may return none, and the dispatcher then runs without an adapter.
    if (adapter) {
        adapter->ConfigurationType = settings.advertisementAdapter;
        // The adapter keeps a plain pointer to the settings, so they must outlive it.
        adapter->Configuration = &settings;
    }
    return adapter;
}

// Everything the internal side holds, owned by the runtime so that each runtime starts clean.
struct InternalState final : Engine::RuntimeService {
    // Members are initialised in the order of their declarations, not of this list. The settings
    // must stay declared before advertisement: MakeAdapter reads them here, and destruction in
    // reverse order removes the adapter before the settings it points to.
    InternalState()
        : settings(LoadConfiguration<VantorSettings>("VantorSettings")),
          iap(LoadConfiguration<Vantor::Internal::IAPConfiguration>("IAPConfiguration")),
          constants(LoadConfiguration<VantorCustomConstants>("VantorConstants")),
          advertisement(std::make_unique<Advertisement::AdvertisementManager>(MakeAdapter(*settings))) {}

    std::unique_ptr<VantorSettings> settings;
    std::unique_ptr<Vantor::Internal::IAPConfiguration> iap;
    std::unique_ptr<VantorCustomConstants> constants;
    Analytics::AnalyticsManager analytics;
    CrossPromoManager crossPromo;
    IAPManager purchasing;
    std::function<double()> clock = SystemNow;
    std::unique_ptr<Advertisement::AdvertisementManager> advertisement;
};

InternalState& State() { return Engine::Runtime::Current().Service<InternalState>(); }

}  // namespace

const Vantor::Internal::IAPConfiguration* VantorInternal::IAPConfiguration() { return State().iap.get(); }
const VantorSettings* VantorInternal::ConfigurationObject() { return State().settings.get(); }
Advertisement::AdvertisementManager& VantorInternal::Advertisement() { return *State().advertisement; }
Analytics::AnalyticsManager& VantorInternal::Analytics() { return State().analytics; }
CrossPromoManager& VantorInternal::CrossPromo() { return State().crossPromo; }
const VantorCustomConstants& VantorInternal::ConfigurationConstants() { return *State().constants; }
IAPManager& VantorInternal::PurchasingManager() { return State().purchasing; }

double VantorInternal::Now() { return State().clock(); }
// An empty function puts the system clock back, so Now has a clock to call.
void VantorInternal::SetClock(std::function<double()> clock) { State().clock = clock ? std::move(clock) : SystemNow; }

bool VantorInternal::RegisterAdapter(const std::string& name, AdapterFactory factory) {
    // emplace leaves an existing entry alone: the first factory under a name stays and a later one
    // is dropped.
    return Adapters().emplace(name, std::move(factory)).second;
}

}  // namespace Vantor::Internal
