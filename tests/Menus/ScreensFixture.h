#pragma once
// The game's shipped screens (the Screens prefab: canvas, menu manager and the five screens) in a headless
// runtime, with scripted touches, a fresh data folder and preference store, and the haptics record cleared.
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "VantorTools/Menus/MenuManager.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/SceneFile.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Input/InputService.h"
#include "engine/Input/Screen.h"
#include "engine/Input/ScriptedTouchSource.h"
#include "engine/Services/Haptics.h"
#include "engine/Services/PreferenceStore.h"
#include "engine/UI/Label.h"
#include "support/DataFolderFixture.h"

namespace Testing {

class ScreensFixture : public DataFolderFixture {
protected:
    void SetUp() override {
        DataFolderFixture::SetUp();
        Engine::PreferenceStore::SetCurrent(&prefs);
        Engine::AssetDatabase::SetRoot(QUARRO_TEST_ASSETS);
        touches = &runtime->Service<Engine::InputService>().AddSource<Engine::ScriptedTouchSource>();
    }

    // Instantiates the shipped screens; every screen is registered and hidden afterwards.
    VantorTools::Menus::MenuManager& LoadScreens() {
        const Engine::Prefab* prefab = Engine::AssetDatabase::LoadPrefab("Screens");
        EXPECT_NE(prefab, nullptr);
        if (prefab) Engine::Instantiate(*prefab);
        VantorTools::Menus::MenuManager* manager = VantorTools::Menus::MenuManager::Instance();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }

    const VantorTools::Menus::MenuList& Screens() const {
        return VantorTools::Menus::MenuManager::Instance()->menuList;
    }

    // The first object named `name` below `root`, inactive ones included.
    static Engine::SceneObject* FindBelow(Engine::SceneObject& root, const std::string& name) {
        for (Engine::Transform* child : root.GetTransform().Children()) {
            if (child->Owner().Name() == name) return &child->Owner();
            if (Engine::SceneObject* found = FindBelow(child->Owner(), name)) return found;
        }
        return nullptr;
    }
    static Engine::Label* LabelBelow(Engine::SceneObject& root, const std::string& name) {
        Engine::SceneObject* object = FindBelow(root, name);
        return object ? object->GetComponent<Engine::Label>() : nullptr;
    }

    Engine::PreferenceStore prefs{data / "prefs.json"};
    Engine::ScriptedTouchSource* touches = nullptr;
};

}  // namespace Testing
