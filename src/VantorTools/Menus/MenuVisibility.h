#pragma once
// Marks the menu beside it as one that the manager's invisible mode hides.
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Reflection/Reflectable.h"

namespace VantorTools::Menus {

class Menu;

class MenuVisibility : public Engine::Component {
    ENGINE_REFLECTABLE();

public:
    Menu* GetMenu();
    bool InInvisibleList() const { return m_inInvisibleList; }
    void SetInInvisibleList(bool value) { m_inInvisibleList = value; }

private:
    Engine::Ref<Menu> _menu;
    bool m_inInvisibleList = false;
};

}  // namespace VantorTools::Menus
