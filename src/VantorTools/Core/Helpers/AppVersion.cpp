/*
 * Compares the version saved by the last launch with the one this runtime reports, and tells
 * registered callbacks when they differ. Awake does the comparison, publishes it in static fields
 * and saves the new version; WhenUpdated answers from those fields afterwards, or queues the
 * callback before that.
 */
#include "VantorTools/Core/Helpers/AppVersion.h"

#include <utility>

#include "engine/Core/Runtime.h"
#include "engine/Core/RuntimeInitialize.h"
#include "engine/Reflection/Registration.h"
#include "engine/Services/PreferenceStore.h"

namespace VantorTools::Core::Helpers {

namespace {
// The version the program reports; a test may play another build's.
struct BuildVersion final : Engine::RuntimeService {
    std::string version = "0.1.0";
};

// Getter and setter share this string. Awake copies it into currentVersion, so a version set later
// does not alter the comparison.
std::string& BuildVersionOfRuntime() { return Engine::Runtime::Current().Service<BuildVersion>().version; }

// What the last start-up found is class-wide, as the design has it; each runtime starts up afresh.
[[maybe_unused]] const bool g_resetsWithEachRuntime =
    Engine::RuntimeInitialize::Register(Engine::InitializePhase::RuntimeStart, 0, [] {
        // Static fields outlive a runtime; a leftover isInitialized would make WhenUpdated answer
        // with the previous runtime's result.
        AppVersion::isInitialized = false;
        AppVersion::hasBeenUpdated = false;
        AppVersion::previousVersion.clear();
        AppVersion::currentVersion.clear();
    });
}  // namespace

const std::string& AppVersion::ApplicationVersion() { return BuildVersionOfRuntime(); }
void AppVersion::SetApplicationVersion(std::string version) { BuildVersionOfRuntime() = std::move(version); }

void AppVersion::WhenUpdated(UpdatedCallback callback) {
    if (!callback) return;
    if (isInitialized) {
        // Once the versions are known to be equal, the callback is dropped without being called.
        if (hasBeenUpdated) callback(previousVersion, currentVersion);
        return;
    }
    if (AppVersion* instance = Instance()) instance->whenUpdated.Add(std::move(callback), instance);
}

void AppVersion::Awake() {
    SingletonAutoInitialize::Awake();
    Engine::PreferenceStore& store = Engine::PreferenceStore::Current();
    // With nothing saved yet the default "0.0.0" is compared, so a first launch at "0.1.0" counts
    // as an update.
    previousVersion = store.GetString(PrefsKey, DefaultVersion);
    currentVersion = ApplicationVersion();
    hasBeenUpdated = previousVersion != currentVersion;
    if (hasBeenUpdated) whenUpdated.Invoke(previousVersion, currentVersion);
    whenUpdated.Clear();
    isInitialized = true;
    // Must come after the read above, or the previous version would be lost; the next launch
    // compares against this value.
    store.SetString(PrefsKey, currentVersion);
}

}  // namespace VantorTools::Core::Helpers

ENGINE_REGISTER(VantorTools::Core::Helpers::AppVersion) {}
