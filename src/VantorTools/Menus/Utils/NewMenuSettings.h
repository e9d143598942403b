/*
 * Holds four switches and three target paths for menu creation, with defaults that a new instance
 * starts from. Switches and paths are independent: a path getter answers even when its switch is
 * off, so a caller has to check the switch first.
 */
#pragma once
// What the editor's menu tooling does when it creates a menu: list entry, script, template, safe area.
// Nothing reads it while the game runs.
#include <string>

#include "engine/Assets/Asset.h"
#include "engine/Reflection/Reflectable.h"

namespace VantorTools::Menus::Utils {

class NewMenuSettings : public Engine::Asset {
    ENGINE_REFLECTABLE();

public:
    static constexpr const char* DEFAULT_MENULIST_PATH = "Assets/_Game/Scripts/Menus/MenuLists";
    static constexpr const char* DEFAULT_SCRIPT_FILE_PATH = "Assets/_Game/Scripts/Menus";
    static constexpr const char* DEFAULT_TEMPLATE_PATH = "Assets/_Game/Prefabs/Menus";
    // Folder without a trailing slash; joined with the name below, a separator has to go between
    // them.
    static constexpr const char* DefaultSettingsPath = "Assets/VantorTools/Menus/Templates/Settings";
    static constexpr const char* DefaultSettingsName = "NewMenuSettings.asset";

    bool AddToMenuList() const { return _addToMenuList; }
    // The reference points into this asset and must not outlive it.
    const std::string& MenuListPath() const { return _menuListPath; }
    bool CreateScriptFile() const { return _createScriptFile; }
    const std::string& ScriptFilePath() const { return _scriptFilePath; }
    bool CreateTemplate() const { return _createTemplate; }
    const std::string& TemplatePath() const { return _templatePath; }
    bool CreateSafeArea() const { return _createSafeArea; }

private:
    bool _addToMenuList = true;
    std::string _menuListPath = DEFAULT_MENULIST_PATH;
    bool _createScriptFile = true;
    std::string _scriptFilePath = DEFAULT_SCRIPT_FILE_PATH;
    bool _createTemplate = true;
    std::string _templatePath = DEFAULT_TEMPLATE_PATH;
    bool _createSafeArea = true;
};

}  // namespace VantorTools::Menus::Utils
