/*
 * Builds a small menu hierarchy for tests: a root object, menus with a body below it, and a
 * manager added to the root last. Menu hooks and menu events both write to one shared journal, so
 * a test can compare their exact order. Call AddMenu before MakeManager, since the manager
 * registers the menus that exist when it is created. Transitions are passed to menus and manager
 * as raw pointers, so the fixture owns them until TearDown.
 */
#pragma once
// A headless runtime with a menu manager over menus that record their hooks and events in one journal.
#include <memory>
#include <string>
#include <vector>

#include "VantorTools/Menus/Body.h"
#include "VantorTools/Menus/Menu.h"
#include "VantorTools/Menus/MenuManager.h"
#include "VantorTools/Menus/Transitions/Fade.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Time.h"
#include "engine/Input/Screen.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"
#include "support/RuntimeFixture.h"

namespace Testing {

class JournalMenu : public VantorTools::Menus::Menu {
public:
    // Not owned. While it is null the hooks record nothing.
    std::vector<std::string>* journal = nullptr;

protected:
    void OnShowStart() override { Note("OnShowStart"); }
    void OnShowEnd() override { Note("OnShowEnd"); }
    void OnHideStart() override { Note("OnHideStart"); }
    void OnHideEnd() override { Note("OnHideEnd"); }

private:
    void Note(const char* what) {
        if (journal) journal->push_back(what);
    }
};

class MenuFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        root = &Engine::SceneObject::Create("Menus");
        root->UseTransform<Engine::RectTransform>().SetSizeDelta({1080.0f, 1920.0f});
    }
    void TearDown() override {
        // Destroys the transitions while the runtime still exists; the base call below takes it
        // down.
        transitions.clear();
        RuntimeFixture::TearDown();
    }

    // A menu under the future manager, with a 1080 x 1920 body.
    JournalMenu& AddMenu(const std::string& name, bool showAtInit = false) {
        Engine::SceneObject& object = Engine::SceneObject::Create(name, &root->GetTransform());
        object.UseTransform<Engine::RectTransform>().SetSizeDelta({1080.0f, 1920.0f});
        JournalMenu& menu = object.AddComponent<JournalMenu>();
        // The journal and the show-at-init flag must be set before the manager exists, because
        // registration may already show the menu and run its hooks.
        menu.journal = &journal;
        menu.SetShowAtInit(showAtInit);
        // The body is a separate child object, so "Win" gets a child named "WinBody" and name
        // lookups do not confuse the two.
        Engine::SceneObject& bodyObject = Engine::SceneObject::Create(name + "Body", &object.GetTransform());
        bodyObject.UseTransform<Engine::RectTransform>().SetSizeDelta({1080.0f, 1920.0f});
        menu.SetBody(&bodyObject.AddComponent<VantorTools::Menus::Body>());
        // Event entries are spelled differently from hook entries ("ShowStartEvent" against
        // "OnShowStart"), which lets a test see that the hook comes first.
        menu.OnShowStartEvent.AddListener([this] { journal.push_back("ShowStartEvent"); });
        menu.OnShowEndEvent.AddListener([this] { journal.push_back("ShowEndEvent"); });
        menu.OnHideStartEvent.AddListener([this] { journal.push_back("HideStartEvent"); });
        menu.OnHideEndEvent.AddListener([this] { journal.push_back("HideEndEvent"); });
        return menu;
    }

    // Creating the manager registers the menus built so far.
    VantorTools::Menus::MenuManager& MakeManager() { return root->AddComponent<VantorTools::Menus::MenuManager>(); }

    // The default alphas suit a show; pass 1 and 0 for a hide. The reference stays valid when the
    // vector grows, because only the owning pointers move and not the fades.
    VantorTools::Menus::Transitions::Fade& MakeFade(float duration, float from = 0.0f, float to = 1.0f) {
        auto fade = std::make_unique<VantorTools::Menus::Transitions::Fade>();
        fade->SetDuration(duration);
        fade->SetAlphas(from, to);
        transitions.push_back(std::move(fade));
        return static_cast<VantorTools::Menus::Transitions::Fade&>(*transitions.back());
    }

    // Takes ownership but returns the caller's own type, so setters of a concrete kind remain
    // reachable. The reference is taken before the move empties the pointer.
    template <typename T>
    T& Keep(std::unique_ptr<T> transition) {
        T& kept = *transition;
        transitions.push_back(std::move(transition));
        return kept;
    }

    // Reads the body's canvas group, not an override group set on the menu, and needs a menu that
    // has a body.
    static float AlphaOf(const VantorTools::Menus::Menu& menu) { return menu.GetBody()->CanvasGroup()->Alpha(); }

    Engine::SceneObject* root = nullptr;
    std::vector<std::string> journal;
    // Sole owner of the transitions made through MakeFade and Keep.
    std::vector<std::unique_ptr<VantorTools::Menus::Transitions::Transition>> transitions;
};

}  // namespace Testing
