#pragma once
// Keeps the game's menus by name, runs their transitions (one per menu at a time) and raises a transparent
// full-screen blocker that swallows UI input while any blocking transition runs.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "VantorTools/Core/DesignPatterns/Singleton.h"
#include "VantorTools/Menus/Menu.h"
#include "VantorTools/Menus/MenuList.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Reflectable.h"

namespace VantorTools::Menus {

namespace Transitions {
class Transition;
}

class MenuManager final : public Core::DesignPatterns::Singleton<MenuManager> {
    ENGINE_REFLECTABLE();

public:
    using Settings = Core::DesignPatterns::SingletonAttribute;
    static constexpr Settings SingletonSettings{Settings::DontDestroyOnLoadMode::Enable,
                                                Settings::MultipleInstanceMode::Replace,
                                                Settings::AutoCreateMode::Disable, Settings::DestroyMode::SceneObject};
    using Action = std::function<void()>;

    const std::map<std::string, Engine::Ref<Menu>>& Menus() const { return menusInDictionnary; }
    const std::vector<Engine::Ref<Menu>>& MenusAsList() const { return menusInList; }
    Transitions::Transition* TransitionIn() const;
    Transitions::Transition* TransitionOut() const;
    void SetTransitionIn(Transitions::Transition* transition);
    void SetTransitionOut(Transitions::Transition* transition);
    const MenuList& GetMenuList() const { return menuList; }

    bool IsBlocked() const { return block > 0; }
    int BlockCount() const { return block; }
    Engine::SceneObject* Blocker() const { return blocker.Get(); }

    std::vector<Menu*> DisplayedMenus() const;
    std::vector<Menu*> ShownOrAlmostMenus() const;
    std::vector<Menu*> HiddenOrAlmostMenus() const;

    Menu* GetMenu(const std::string& name) const;
    template <typename T>
    T* GetMenu() const {
        for (const Engine::Ref<Menu>& menu : menusInList) {
            if (T* typed = dynamic_cast<T*>(menu.Get())) return typed;
        }
        return nullptr;
    }

    // False (and one error naming it) when a menu of that name is already registered.
    bool AddMenu(Menu& menu);
    void RemoveMenu(Menu& menu);

    // The callback runs once, when the last hide has ended; at once when nothing is shown.
    void HideAllMenus(Action callback);
    void HideAllMenusImmediately();

    void Block();
    void Unblock(bool force);

    void PlayTransition(Menu& menu, Engine::Routine routine);
    void StopTransition(Menu& menu);
    bool HasRunningTransition(const Menu& menu) const;

    bool InvisibleMode() const { return _invisibleMode; }
    void SetInvisibleMode(bool value);

    void Awake() override;
    void Start() override;

    // Kept public: the game manager wires the screens' buttons through it.
    MenuList menuList;

private:
    std::vector<Menu*> Filtered(bool (Menu::*predicate)() const) const;
    std::vector<Menu*> InInvisibleModeMenus() const;
    void CreateBlocker();
    void StopRun(Menu& menu, bool releaseBlock);

    std::map<std::string, Engine::Ref<Menu>> menusInDictionnary;
    std::vector<Engine::Ref<Menu>> menusInList;
    Engine::Ref<Transitions::Transition> transitionIn;
    Engine::Ref<Transitions::Transition> transitionOut;
    Engine::Ref<Engine::SceneObject> blocker;
    int block = 0;
    bool _invisibleMode = false;
    std::map<const Menu*, Engine::RoutineHandle> _transitioners;
};

}  // namespace VantorTools::Menus
