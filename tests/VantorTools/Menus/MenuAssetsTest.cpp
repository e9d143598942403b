/*
 * Loads transition, canvas, menu and scene data through the asset database and checks that the
 * typed objects come out with the expected values. The asset root is a static setting, so each
 * test points it at its folder before loading. The first two tests cover single assets, good and
 * unknown. The last builds a whole scene from JSON, then follows a menu from registration through
 * a show with the loaded transition.
 */
#include "Menus/InGameMenu.h"
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "VantorTools/Menus/Transitions/Fade.h"
#include "VantorTools/Menus/Transitions/MoveAndFade.h"
#include "VantorTools/Menus/Transitions/Pop.h"
#include "VantorTools/Menus/Utils/NewCanvasSettings.h"
#include "VantorTools/Menus/Utils/NewMenuSettings.h"
#include "engine/Assets/AssetDatabase.h"
#include "support/RuntimeFixture.h"
#include "support/TempFolder.h"

namespace T = VantorTools::Menus::Transitions;
namespace U = VantorTools::Menus::Utils;

namespace {

class MenuAssetsTest : public Testing::RuntimeFixture {
protected:
};

// A typed Load gives back a pointer only when the asset is found as that kind, so the null checks
// are also type checks. ASSERT stops the test before a null pointer is dereferenced.
TEST_F(MenuAssetsTest, TheShippedTransitionsAndSettingsLoadAsTheirKinds) {
    Engine::AssetDatabase::SetRoot(QUARRO_TEST_ASSETS);
    T::Fade* fadeIn = Engine::AssetDatabase::Load<T::Fade>("MenuFadeIn");
    ASSERT_NE(fadeIn, nullptr);
    EXPECT_FLOAT_EQ(fadeIn->Duration(), 0.25f);
    EXPECT_NE(Engine::AssetDatabase::Load<T::Fade>("MenuFadeOut"), nullptr);
    T::Pop* pop = Engine::AssetDatabase::Load<T::Pop>("MenuPopIn");
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->Properties().ScaleCurve.HasKeys());
    // The total of 0.35 s is longer than the 0.2 s fade, so it cannot come from the fade duration
    // alone.
    EXPECT_FLOAT_EQ(pop->Properties().TotalDuration(), 0.35f);
    EXPECT_FLOAT_EQ(pop->Properties().FadeDuration, 0.2f) << "the fade half's fields are read too";
    T::MoveAndFade* slide = Engine::AssetDatabase::Load<T::MoveAndFade>("MenuSlideOutLeft");
    ASSERT_NE(slide, nullptr);
    // Positions are in body sizes, not pixels: x = -1 is one body width to the left, which is
    // -1080 for a body 1080 wide.
    EXPECT_EQ(slide->Properties().ToPosition, Engine::Vector2(-1.0f, 0.0f));

    U::NewCanvasSettings* canvas = Engine::AssetDatabase::Load<U::NewCanvasSettings>("NewCanvasSettings");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->PhysicalUnit(), Engine::PhysicalUnit::Points);
    EXPECT_EQ(canvas->ReferenceResolution(), Engine::Vector2(946.0f, 2048.0f));
    EXPECT_FLOAT_EQ(canvas->MatchWidthOrHeight(), 0.75f);
    U::NewMenuSettings* menu = Engine::AssetDatabase::Load<U::NewMenuSettings>("NewMenuSettings");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->MenuListPath(), U::NewMenuSettings::DEFAULT_MENULIST_PATH);
    EXPECT_TRUE(menu->CreateSafeArea());
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

// Loading is by the base type Transition here, so the null result comes from the unknown type
// string and not from asking for the wrong kind.
TEST_F(MenuAssetsTest, ATransitionOfAnUnknownKindIsOneErrorNamingTheFile) {
    Testing::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "data");
    // The stream is a temporary that closes at the end of this statement, so the file is fully
    // written before the database looks for it.
    std::ofstream(folder.Path() / "data" / "Bounce.asset.json")
        << R"({"type": "VantorTools::Menus::Transitions::Bounce", "fields": {"_duration": 0.3}})";
    Engine::AssetDatabase::SetRoot(folder.Path().string());
    // Clearing after SetRoot leaves only what Load itself logs to be counted.
    log.Clear();
    EXPECT_EQ(Engine::AssetDatabase::Load<T::Transition>("Bounce"), nullptr);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains("Bounce.asset.json"));
    EXPECT_TRUE(log.Contains("VantorTools::Menus::Transitions::Bounce"));
}

}  // namespace

#include "VantorTools/Menus/MenuManager.h"
#include "engine/Assets/SceneFile.h"

namespace {

TEST_F(MenuAssetsTest, AMainSceneBuildsTheManagerItsMenusAndTheirTransitions) {
    Engine::AssetDatabase::SetRoot(QUARRO_TEST_ASSETS);
    const Engine::SceneId scene = runtime->CreateScene("Main");
    runtime->SetActiveScene(scene);
    // The "ref" numbers point at the "id" of objects in the same text, and may point forward: the
    // manager on object 1 names menu 2, which is read later as its child. "asset" values are names
    // looked up under the root set above.
    Engine::SceneFile::Load(Engine::Json::parse(R"({"objects": [
        {"id": 1, "name": "Menus", "transform": {"type": "Engine::RectTransform"},
         "components": [{"type": "VantorTools::Menus::MenuManager", "fields": {
             "transitionIn": {"asset": "MenuPopIn"}, "transitionOut": {"asset": "MenuFadeOut"},
             "menuList": {"inGameMenu": {"ref": 2}}}}],
         "children": [
           {"id": 2, "name": "InGame", "transform": {"type": "Engine::RectTransform"},
            "components": [{"type": "Menus::InGameMenu", "fields": {"body": {"ref": 3}}}],
            "children": [{"id": 3, "name": "Body", "transform": {"type": "Engine::RectTransform"},
                          "components": [{"type": "VantorTools::Menus::Body"}]}]}]}]})"),
                            "Main.scene.json", scene);
    auto* manager = VantorTools::Menus::MenuManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
    VantorTools::Menus::Menu* inGame = manager->menuList.InGameMenu();
    ASSERT_NE(inGame, nullptr);
    // The lookup key is the scene object's name, "InGame", while the list entry is the field
    // "inGameMenu". Both must lead to the same menu.
    EXPECT_EQ(manager->GetMenu("InGame"), inGame);
    EXPECT_EQ(inGame->State(), VantorTools::Menus::Menu::States::Hidden);
    ASSERT_NE(manager->TransitionIn(), nullptr);

    inGame->Show();
    EXPECT_EQ(inGame->State(), VantorTools::Menus::Menu::States::Show);
    // No step has run yet, so this is the pop's start scale, applied inside Show.
    EXPECT_EQ(inGame->GetBody()->GetTransform().LocalScale(), Engine::Vector3(0.6f, 0.6f, 1.0f));
    // At sixty steps a second, 30 steps are 0.5 s, enough for the 0.35 s pop.
    Steps(30);
    EXPECT_EQ(inGame->State(), VantorTools::Menus::Menu::States::Shown);
    EXPECT_FALSE(manager->IsBlocked());
}

}  // namespace
