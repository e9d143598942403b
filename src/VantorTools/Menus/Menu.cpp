/*
 * Moves a menu between hidden and shown, either at once or through a transition. Show and Hide
 * take the transition passed in, else the menu's own, else the manager's, and use the immediate
 * variants when there is none. With a transition, the state changes and the start hooks run first,
 * then input is blocked, and the function handed to Play sets the final state, gives the block
 * back and runs the end hooks. That function holds the menu by handle, so it does nothing once the
 * menu is gone.
 */
#include "VantorTools/Menus/Menu.h"

#include "VantorTools/Menus/MenuManager.h"
#include "VantorTools/Menus/MenuVisibility.h"
#include "VantorTools/Menus/Transitions/Transition.h"
#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/GraphicRaycaster.h"

namespace VantorTools::Menus {

// The manager files the menu under this name, so the scene object must keep its name while
// registered.
const std::string& Menu::ID() const { return Owner().Name(); }

bool Menu::InInvisibleList() {
    // Looked up on first use and then kept; while the object has no such component, each call
    // looks again.
    if (!_menuVisibility) _menuVisibility = Owner().GetComponent<MenuVisibility>();
    MenuVisibility* visibility = _menuVisibility.Get();
    return visibility && visibility->InInvisibleList();
}

void Menu::SetInvisibleMode(bool value) {
    // Stored even without an override group, in which case no alpha changes.
    invisibleMode = value;
    if (Engine::CanvasGroup* group = overrideCanvasGroup.Get()) group->SetAlpha(value ? 0.0f : 1.0f);
}

void Menu::SetTransitionIn(Transitions::Transition* transition) { transitionIn = transition; }
void Menu::SetTransitionOut(Transitions::Transition* transition) { transitionOut = transition; }

void Menu::Awake() {
    // Every menu draws on a canvas of its own and takes UI hits there.
    Engine::SceneObject& owner = Owner();
    // Components already on the object are kept with their settings.
    if (!owner.GetComponent<Engine::Canvas>()) owner.AddComponent<Engine::Canvas>();
    if (!owner.GetComponent<Engine::CanvasScaler>()) owner.AddComponent<Engine::CanvasScaler>();
    if (!owner.GetComponent<Engine::GraphicRaycaster>()) owner.AddComponent<Engine::GraphicRaycaster>();
}

void Menu::Initialize() {
    if (showAtInit) {
        // Closes no other menu, so several menus can start out shown.
        ShowImmediately({}, false);
    } else {
        state = States::Hidden;
        Owner().SetActive(false);
    }
}

void Menu::HoldTransitionBlock(bool autoBlock) {
    // A Hide that interrupts a Show still holds the Show's block. Giving it back first keeps one
    // block per menu: the manager's count goes 1, 0, 1 instead of growing to 2. This happens even
    // when autoBlock is false.
    ReleaseTransitionBlock();
    if (!autoBlock) return;
    if (MenuManager* manager = MenuManager::Instance()) {
        manager->Block();
        m_holdsBlock = true;
    }
}

void Menu::ReleaseTransitionBlock() {
    if (!m_holdsBlock) return;
    // Cleared before the manager is called, so a second release changes nothing.
    m_holdsBlock = false;
    if (MenuManager* manager = MenuManager::Instance()) manager->Unblock(false);
}

void Menu::Show(Action callback, bool closeShownMenus, Transitions::Transition* transition, bool autoBlock) {
    MenuManager* manager = MenuManager::Instance();
    if (closeShownMenus && manager) manager->HideAllMenus({});
    if (state == States::Show) return;
    if (state == States::Shown) {
        // Already shown: the caller is answered at once and no hooks or events run.
        if (callback) callback();
        return;
    }
    Transitions::Transition* chosen = transition ? transition : transitionIn.Get();
    if (!chosen && manager) chosen = manager->TransitionIn();
    if (!chosen) {
        ShowImmediately(std::move(callback), false);
        return;
    }
    // Set before the hooks, so a listener that calls Show again returns at the check above.
    state = States::Show;
    OnShowStart();
    OnShowStartEvent.Invoke();
    // The start hooks have already run, possibly on an inactive object; ShowImmediately activates
    // the object before them.
    Owner().SetActive(true);
    HoldTransitionBlock(autoBlock);
    Engine::Ref<Menu> self(this);
    chosen->Play(*this, [self, callback = std::move(callback)] {
        Menu* menu = self.Get();
        if (!menu) return;
        menu->state = States::Shown;
        menu->ReleaseTransitionBlock();
        if (callback) callback();
        // The callback may have destroyed the menu, so the handle is checked again before the end
        // hooks.
        if (!self) return;
        menu->OnShowEnd();
        menu->OnShowEndEvent.Invoke();
    });
}

void Menu::Hide(Action callback, Transitions::Transition* transition, bool autoBlock) {
    if (state == States::Hide) return;
    if (state == States::Hidden) {
        if (callback) callback();
        return;
    }
    Transitions::Transition* chosen = transition ? transition : transitionOut.Get();
    if (!chosen) {
        if (MenuManager* manager = MenuManager::Instance()) chosen = manager->TransitionOut();
    }
    if (!chosen) {
        HideImmediately(std::move(callback));
        return;
    }
    state = States::Hide;
    OnHideStart();
    OnHideStartEvent.Invoke();
    HoldTransitionBlock(autoBlock);
    Engine::Ref<Menu> self(this);
    // The transition may be gone by the time the hide ends, so it is held by handle too.
    Engine::Ref<Transitions::Transition> used(chosen);
    chosen->Play(*this, [self, used, callback = std::move(callback)] {
        Menu* menu = self.Get();
        if (!menu) return;
        menu->state = States::Hidden;
        menu->Owner().SetActive(false);
        if (Transitions::Transition* hideTransition = used.Get()) hideTransition->SetToFrom(*menu);
        menu->ReleaseTransitionBlock();
        menu->OnHideEnd();
        menu->OnHideEndEvent.Invoke();
        // Comes last, after the end hooks, whereas Show calls back before them. Nothing touches
        // the menu afterwards, so no second check is needed.
        if (callback) callback();
    });
}

// Takes no block and sets the final state first, so even OnShowStart sees the menu as Shown.
void Menu::ShowImmediately(Action callback, bool closeShownMenus) {
    if (closeShownMenus) {
        if (MenuManager* manager = MenuManager::Instance()) manager->HideAllMenusImmediately();
    }
    state = States::Shown;
    Owner().SetActive(true);
    OnShowStart();
    OnShowStartEvent.Invoke();
    if (callback) callback();
    OnShowEnd();
    OnShowEndEvent.Invoke();
}

void Menu::HideImmediately(Action callback) {
    // Start listeners already see Hidden here, so IsDisplayed() is false; during an animated Hide
    // it is still true.
    state = States::Hidden;
    Owner().SetActive(false);
    OnHideStart();
    OnHideStartEvent.Invoke();
    OnHideEnd();
    OnHideEndEvent.Invoke();
    if (callback) callback();
}

}  // namespace VantorTools::Menus

// Repeats the States enum by hand; a state added or renumbered there must be changed here as well.
ENGINE_REGISTER_ENUM(VantorTools::Menus::Menu::States, {"NotInit", 0}, {"Hidden", 1}, {"Hide", 2}, {"Shown", 3},
                     {"Show", 4})

ENGINE_REGISTER(VantorTools::Menus::Menu) {
    using M = VantorTools::Menus::Menu;
    type.Field("state", &M::state);
    type.Field("transitionIn", &M::transitionIn).Attr("Header", "Basics");
    type.Field("transitionOut", &M::transitionOut);
    type.Field("showAtInit", &M::showAtInit);
    type.Field("body", &M::body);
    type.Field("overrideCanvasGroup", &M::overrideCanvasGroup);
    type.Field("invisibleMode", &M::invisibleMode);
    type.Field("OnShowStartEvent", &M::OnShowStartEvent).Attr("Header", "Events");
    type.Field("OnShowEndEvent", &M::OnShowEndEvent);
    type.Field("OnHideStartEvent", &M::OnHideStartEvent);
    type.Field("OnHideEndEvent", &M::OnHideEndEvent);
}
