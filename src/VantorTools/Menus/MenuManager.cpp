/*
 * Keeps the menus found below its object, by name for lookup and in a list for queries by state,
 * and holds what they share: default transitions, an input blocker and the running transition of
 * each menu. Blocking is counted, so the blocker stays up until the last holder lets go. Menus
 * take and release blocks themselves; the manager releases one for them only when it stops a run
 * early. Both collections hold handles, so a destroyed menu is skipped rather than used.
 */
#include "VantorTools/Menus/MenuManager.h"

#include "VantorTools/Menus/Transitions/Transition.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Registration.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

namespace VantorTools::Menus {

namespace {
// Menu canvases must sort below this, or they would lie above the blocker and still take hits.
constexpr int kBlockerSortingOrder = 999999;
}

Transitions::Transition* MenuManager::TransitionIn() const { return transitionIn.Get(); }
Transitions::Transition* MenuManager::TransitionOut() const { return transitionOut.Get(); }
void MenuManager::SetTransitionIn(Transitions::Transition* transition) { transitionIn = transition; }
void MenuManager::SetTransitionOut(Transitions::Transition* transition) { transitionOut = transition; }

void MenuManager::Awake() {
    Singleton<MenuManager>::Awake();
    for (Menu* menu : Owner().GetComponentsInChildren<Menu>(true)) {
        // A Menu on the manager's own object is not registered; a refused or hidden menu has its
        // object deactivated, which here would switch off the manager.
        if (&menu->Owner() != &Owner()) AddMenu(*menu);
    }
    // Menus that show themselves during registration do so through ShowImmediately, which takes no
    // block, so the blocker can be made last.
    CreateBlocker();
}

void MenuManager::Start() {
    // Checked at start, once the list is filled in; a game may run with part of its screens.
    for (const std::string& missing : menuList.MissingScreens()) {
        Engine::Log::Warning("[Menus] The menu list has no " + missing + " screen");
    }
}

void MenuManager::CreateBlocker() {
    Engine::SceneObject& object = Engine::SceneObject::Create("Blocker", &GetTransform());
    object.UseTransform<Engine::RectTransform>().Stretch();
    auto& canvas = object.AddComponent<Engine::Canvas>();
    canvas.SetRenderMode(Engine::RenderMode::ScreenSpaceOverlay);
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(kBlockerSortingOrder);
    object.AddComponent<Engine::GraphicRaycaster>();
    // Fully transparent, yet it catches every UI hit.
    object.AddComponent<Engine::Image>().SetColor(Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    // Starts inactive to match a block count of zero.
    object.SetActive(false);
    blocker = &object;
}

// Returns a separate list in registration order, so callers can hide menus or change the
// registration while walking it.
std::vector<Menu*> MenuManager::Filtered(bool (Menu::*predicate)() const) const {
    std::vector<Menu*> result;
    for (const Engine::Ref<Menu>& menu : menusInList) {
        if (Menu* live = menu.Get(); live && (live->*predicate)()) result.push_back(live);
    }
    return result;
}

std::vector<Menu*> MenuManager::DisplayedMenus() const { return Filtered(&Menu::IsDisplayed); }
std::vector<Menu*> MenuManager::ShownOrAlmostMenus() const { return Filtered(&Menu::IsShownOrAlmost); }
std::vector<Menu*> MenuManager::HiddenOrAlmostMenus() const { return Filtered(&Menu::IsHiddenOrAlmost); }

std::vector<Menu*> MenuManager::InInvisibleModeMenus() const {
    std::vector<Menu*> result;
    for (const Engine::Ref<Menu>& menu : menusInList) {
        if (Menu* live = menu.Get(); live && live->InInvisibleList()) result.push_back(live);
    }
    return result;
}

Menu* MenuManager::GetMenu(const std::string& name) const {
    auto found = menusInDictionnary.find(name);
    // An entry whose menu has been destroyed counts as not found.
    if (found == menusInDictionnary.end() || !found->second) {
        Engine::Log::Error("Unable to find menu " + name + "!");
        return nullptr;
    }
    return found->second.Get();
}

bool MenuManager::AddMenu(Menu& menu) {
    auto existing = menusInDictionnary.find(menu.ID());
    // Only a live menu defends its name. If the earlier holder has been destroyed, the new menu
    // takes over the entry below.
    if (existing != menusInDictionnary.end() && existing->second && existing->second.Get() != &menu) {
        // Left active, the refused screen would sit on top of the game for good.
        Engine::Log::Error("[Menus] Two menus are named " + menu.ID() +
                           "; the second one is not registered and is hidden");
        menu.Owner().SetActive(false);
        return false;
    }
    // Registering the same menu again succeeds without a second Initialize, which would reset its
    // state.
    if (existing != menusInDictionnary.end() && existing->second.Get() == &menu) return true;
    menusInDictionnary[menu.ID()] = &menu;
    menusInList.emplace_back(&menu);
    if (Engine::RectTransform* rect = Engine::RectTransform::Of(&menu.GetTransform())) {
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    // Runs after the menu is in both collections, so hooks fired by a menu shown here can already
    // find it.
    menu.Initialize();
    return true;
}

void MenuManager::RemoveMenu(Menu& menu) {
    auto found = menusInDictionnary.find(menu.ID());
    // A refused menu shares its name with the registered one, so the entry goes only if it really
    // points to this menu.
    if (found != menusInDictionnary.end() && found->second.Get() == &menu) menusInDictionnary.erase(found);
    std::erase_if(menusInList, [&](const Engine::Ref<Menu>& listed) { return listed.Get() == &menu; });
}

void MenuManager::HideAllMenus(Action callback) {
    // Menus already hiding are left out: Hide returns without calling back for them, so counting
    // them would keep the count from reaching zero.
    const std::vector<Menu*> shown = ShownOrAlmostMenus();
    if (shown.empty()) {
        // Nothing to wait for: the caller still hears that every menu is hidden.
        if (callback) callback();
        return;
    }
    // Shared by all the hide callbacks, which may run long after this function has returned. With
    // two menus the count starts at 2, the first to finish leaves 1, and the second brings it to 0
    // and runs the callback. Menus without a transition finish inside the loop, so the callback
    // can run before this function returns.
    auto remaining = std::make_shared<std::size_t>(shown.size());
    auto pending = std::make_shared<Action>(std::move(callback));
    for (Menu* menu : shown) {
        menu->Hide(
            [remaining, pending] {
                if (*remaining == 0) return;
                if (--*remaining > 0) return;
                // Taken out of the shared slot before it runs, so the slot no longer holds the
                // callback or what it captured.
                Action done = std::move(*pending);
                *pending = {};
                if (done) done();
            },
            nullptr, true);
    }
}

void MenuManager::HideAllMenusImmediately() {
    for (Menu* menu : ShownOrAlmostMenus()) menu->HideImmediately({});
}

void MenuManager::Block() {
    // Counted even when there is no blocker object to activate.
    ++block;
    if (Engine::SceneObject* object = blocker.Get()) object->SetActive(true);
}

void MenuManager::Unblock(bool force) {
    // After two Block calls the count is 2: the first Unblock leaves 1 and the blocker stays, the
    // second reaches 0 and removes it. One call too many gives -1, which is set back to 0 so that
    // the next Block still counts as 1. With force, all holds are dropped at once.
    --block;
    if (block <= 0 || force) {
        block = 0;
        if (Engine::SceneObject* object = blocker.Get()) object->SetActive(false);
    }
}

// Keeps at most one recorded run per menu. When a Hide interrupts a Show, the menu has already
// swapped the Show's block for its own, so releasing one here would take the count from 1 to 0
// while the Hide still runs.
void MenuManager::PlayTransition(Menu& menu, Engine::Routine routine) {
    // The menu has already moved its block over to the run that starts here.
    StopRun(menu, false);
    Engine::RoutineHandle handle = StartRoutine(std::move(routine));
    // A run that ended in its first step is not recorded: it may already have started the next one.
    if (handle.IsRunning()) _transitioners[&menu] = handle;
}

void MenuManager::StopTransition(Menu& menu) { StopRun(menu, true); }

void MenuManager::StopRun(Menu& menu, bool releaseBlock) {
    auto found = _transitioners.find(&menu);
    if (found == _transitioners.end()) return;
    // Copied because the erase below destroys the entry.
    const Engine::RoutineHandle handle = found->second;
    _transitioners.erase(found);
    // A run that ended by itself has nothing to stop.
    if (!handle.IsRunning()) return;
    StopRoutine(handle);
    // The stopped run never reaches its end, so the block it held is given back here.
    if (releaseBlock) menu.ReleaseTransitionBlock();
}

// Finished runs stay recorded until the menu's next play or stop, so an entry alone does not prove
// that one is running.
bool MenuManager::HasRunningTransition(const Menu& menu) const {
    auto found = _transitioners.find(&menu);
    return found != _transitioners.end() && found->second.IsRunning();
}

void MenuManager::SetInvisibleMode(bool value) {
    if (_invisibleMode == value) return;
    _invisibleMode = value;
    // Reaches only menus whose visibility component puts them in the invisible list; the others
    // keep their alpha.
    for (Menu* menu : InInvisibleModeMenus()) menu->SetInvisibleMode(value);
}

}  // namespace VantorTools::Menus

ENGINE_REGISTER(VantorTools::Menus::MenuManager) {
    using M = VantorTools::Menus::MenuManager;
    // Only what is set up in the editor is registered; the collected menus, block count and runs
    // are built while the game runs.
    type.Field("transitionIn", &M::transitionIn).Attr("Header", "Transitions");
    type.Field("transitionOut", &M::transitionOut);
    type.Field("menuList", &M::menuList).Attr("Header", "MenuList");
}
