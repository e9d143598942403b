#pragma once
// What kind of build this is (platform, audience, version); loaded before the first scene.
#include <cstdint>
#include <string>

#include "VantorTools/Core/DesignPatterns/SingletonDataAsset.h"
#include "engine/Reflection/Reflectable.h"

namespace VantorTools::Core::BuildHelpers {

class BuildSetting final : public DesignPatterns::SingletonDataAsset<BuildSetting> {
public:
    enum class Platforms : std::int32_t { iOs = 0, Android = 1 };
    enum class BuildTypes : std::int32_t { Development = 0, UA = 1, SoftLaunch = 2, Launch = 3 };

    static constexpr DesignPatterns::SingletonDataAssetAttribute DataAssetAttribute{"BuildHelpersSetting"};
    // Prefix of the build's scripting symbols.
    static constexpr const char* SymbolPrefix = "VANTORBUILD_";

    Platforms Platform() const { return platform; }
    BuildTypes BuildType() const { return buildType; }
    const std::string& VersionNumber() const { return versionNumber; }
    const std::string& BuildNumber() const { return buildNumber; }

private:
    ENGINE_REFLECTABLE();

    Platforms platform = Platforms::iOs;
    BuildTypes buildType = BuildTypes::Development;
    std::string versionNumber = "0.0.0";
    std::string buildNumber = "0";
};

// The build setting as text, for tooling.
struct BuildSettingJSON {
    std::string Platform = "iOs";
    std::string BuildType = "Development";
    std::string VersionNumber = "0.0.0";
    std::string BuildNumber = "0";
};

// Marks the asset that editor tooling keeps the build's scripting symbols in; it holds no data.
class ScriptingSymbolManaged final : public DesignPatterns::SingletonDataAsset<ScriptingSymbolManaged> {
public:
    static constexpr DesignPatterns::SingletonDataAssetAttribute DataAssetAttribute{"ScriptingSymbolManaged"};
};

}  // namespace VantorTools::Core::BuildHelpers
