/*
 * Registers the new-menu settings as an asset type, the on/off switches next to the paths that go
 * with them.
 */
#include "VantorTools/Menus/Utils/NewMenuSettings.h"

#include "engine/Reflection/Registration.h"

ENGINE_REGISTER(VantorTools::Menus::Utils::NewMenuSettings) {
    using S = VantorTools::Menus::Utils::NewMenuSettings;
    type.Base<Engine::Asset>();
    // The registered names keep the members' leading underscore.
    type.Field("_addToMenuList", &S::_addToMenuList);
    type.Field("_menuListPath", &S::_menuListPath);
    type.Field("_createScriptFile", &S::_createScriptFile);
    type.Field("_scriptFilePath", &S::_scriptFilePath);
    type.Field("_createTemplate", &S::_createTemplate);
    type.Field("_templatePath", &S::_templatePath);
    type.Field("_createSafeArea", &S::_createSafeArea);
}
