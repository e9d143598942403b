#pragma once
// A screen of the game: shows and hides itself through a transition, tells its subclass and its listeners
// when each starts and ends, and calls the caller back when done. Registered by the MenuManager above it.
#include <cstdint>
#include <functional>
#include <string>

#include "VantorTools/Menus/Body.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Reflection/ListenerList.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/UI/CanvasGroup.h"

namespace VantorTools::Menus {

namespace Transitions {
class Transition;
}
class MenuVisibility;

class Menu : public Engine::Component {
    ENGINE_REFLECTABLE();

public:
    using Action = std::function<void()>;

    enum class States : std::int32_t { NotInit = 0, Hidden = 1, Hide = 2, Shown = 3, Show = 4 };

    const std::string& ID() const;
    States State() const { return state; }
    bool IsDisplayed() const { return state == States::Hide || state == States::Shown || state == States::Show; }
    bool IsShownOrAlmost() const { return state == States::Shown || state == States::Show; }
    bool IsHiddenOrAlmost() const { return state == States::Hidden || state == States::Hide; }
    Menus::Body* GetBody() const { return body.Get(); }
    bool InInvisibleList();
    bool InvisibleMode() const { return invisibleMode; }
    void SetInvisibleMode(bool value);

    void Show(Action callback = {}, bool closeShownMenus = false, Transitions::Transition* transition = nullptr,
              bool autoBlock = true);
    void Hide(Action callback = {}, Transitions::Transition* transition = nullptr, bool autoBlock = true);
    void ShowImmediately(Action callback, bool closeShownMenus);
    void HideImmediately(Action callback);

    // Called by the manager when it registers the menu.
    virtual void Initialize();

    // What the editor sets on the scene object; tests and tools build menus through these.
    void SetTransitionIn(Transitions::Transition* transition);
    void SetTransitionOut(Transitions::Transition* transition);
    void SetShowAtInit(bool value) { showAtInit = value; }
    void SetBody(Menus::Body* value) { body = value; }
    void SetOverrideCanvasGroup(Engine::CanvasGroup* group) { overrideCanvasGroup = group; }

    Engine::ListenerList<> OnShowStartEvent;
    Engine::ListenerList<> OnShowEndEvent;
    Engine::ListenerList<> OnHideStartEvent;
    Engine::ListenerList<> OnHideEndEvent;

    void Awake() override;

    // The block this menu's running transition holds is given back once: by its end, or when the
    // manager stops the transition before it ends.
    void ReleaseTransitionBlock();

protected:
    virtual void OnShowStart() {}
    virtual void OnShowEnd() {}
    virtual void OnHideStart() {}
    virtual void OnHideEnd() {}

private:
    void HoldTransitionBlock(bool autoBlock);

    States state = States::NotInit;
    Engine::Ref<Transitions::Transition> transitionIn;
    Engine::Ref<Transitions::Transition> transitionOut;
    bool showAtInit = false;
    Engine::Ref<Menus::Body> body;
    Engine::Ref<Engine::CanvasGroup> overrideCanvasGroup;
    bool invisibleMode = false;
    Engine::Ref<MenuVisibility> _menuVisibility;
    bool m_holdsBlock = false;
};

}  // namespace VantorTools::Menus
