#pragma once
// The manager of the game's screens. So far only their list: the game manager attaches its level loading
// to the win and lose screens' buttons through it. None is in the main scene yet.
#include "VantorTools/Core/DesignPatterns/Singleton.h"
#include "VantorTools/Menus/MenuList.h"

namespace VantorTools::Menus {

class MenuManager final : public Core::DesignPatterns::Singleton<MenuManager> {
public:
    using Settings = Core::DesignPatterns::SingletonAttribute;
    static constexpr Settings SingletonSettings{Settings::DontDestroyOnLoadMode::Enable,
                                                Settings::MultipleInstanceMode::Replace,
                                                Settings::AutoCreateMode::Disable, Settings::DestroyMode::SceneObject};

    MenuList menuList;
};

}  // namespace VantorTools::Menus
