/*
 * Makes the build's platform, type and version fields known to reflection by name.
 */
#include "VantorTools/Core/BuildHelpers/BuildSetting.h"

#include "engine/Reflection/Registration.h"

// These numbers must match the enumerators' values in the header.
ENGINE_REGISTER_ENUM(VantorTools::Core::BuildHelpers::BuildSetting::Platforms, {"iOs", 0}, {"Android", 1})
ENGINE_REGISTER_ENUM(VantorTools::Core::BuildHelpers::BuildSetting::BuildTypes, {"Development", 0}, {"UA", 1},
                     {"SoftLaunch", 2}, {"Launch", 3})

ENGINE_REGISTER(VantorTools::Core::BuildHelpers::BuildSetting) {
    using B = VantorTools::Core::BuildHelpers::BuildSetting;
    type.Field("platform", &B::platform);
    type.Field("buildType", &B::buildType);
    type.Field("versionNumber", &B::versionNumber);
    type.Field("buildNumber", &B::buildNumber);
}

// The empty body still registers the type itself, which has no fields to list.
ENGINE_REGISTER(VantorTools::Core::BuildHelpers::ScriptingSymbolManaged) {}
