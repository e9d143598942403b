#pragma once
// Tells whoever asks whether this launch runs a different application version than the last one.
#include <functional>
#include <string>

#include "VantorTools/Core/DesignPatterns/SingletonAutoInitialize.h"
#include "engine/Core/CallbackList.h"

namespace VantorTools::Core::Helpers {

class AppVersion final : public DesignPatterns::SingletonAutoInitialize<AppVersion> {
public:
    static constexpr const char* PrefsKey = "AppVersion";
    static constexpr const char* DefaultVersion = "0.0.0";

    using UpdatedCallback = std::function<void(const std::string& previousVersion, const std::string& currentVersion)>;

    inline static bool hasBeenUpdated = false;
    inline static std::string previousVersion;
    inline static std::string currentVersion;
    inline static bool isInitialized = false;

    Engine::CallbackList<const std::string&, const std::string&> whenUpdated;

    // The version this build reports, held by the current runtime; the build may set it before start-up.
    static const std::string& ApplicationVersion();
    static void SetApplicationVersion(std::string version);

    // Runs at once when the update is already known, else when the instance is created.
    static void WhenUpdated(UpdatedCallback callback);

    void Awake() override;
};

}  // namespace VantorTools::Core::Helpers
