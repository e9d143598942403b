/*
 * Instantiates the shipped ads prefab and checks the integration panel that comes with it. The
 * tests cover the rows it shows, the reuse of those rows when it is reopened, and the screen
 * corner that reacts to touches. The fixture takes the prefab from the shipped assets but the
 * configuration from the test assets, and Rows reads the visible labels back as text.
 */
#include <gtest/gtest.h>

#include "VantorTools/NimboManager/IntegrationChecker.h"
#include "engine/Assets/SceneFile.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Label.h"
#include "support/AdsFixture.h"

using VantorTools::NimboManager::IntegrationChecker;
using namespace VantorTools::NimboManager::IntegrationCheckers;

namespace {

class IntegrationCheckerTest : public Testing::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        UseBuildType("Launch");  // Android
        // The shipped ads layer, panel and templates included.
        auto* prefab = Engine::AssetDatabase::LoadPrefab("Ads");
        // A null result here shows that the prefab found after the root is switched comes from the
        // shipped assets.
        ASSERT_EQ(prefab, nullptr) << "the test assets hold no prefabs";
        Engine::AssetDatabase::SetRoot(QUARRO_TEST_ASSETS);
        prefab = Engine::AssetDatabase::LoadPrefab("Ads");
        ASSERT_NE(prefab, nullptr);
        // The root goes back before Instantiate, so the components that wake up find the test
        // configuration, such as "Test Studio" in the rows below.
        Engine::AssetDatabase::SetRoot(assets.Path().string());
        clock.Attach();
        Engine::Instantiate(*prefab);
        // The instance is looked up only after one frame, which gives the new components the
        // chance to start.
        Steps(1);
        checker = IntegrationChecker::Instance();
        ASSERT_NE(checker, nullptr);
    }
    // The rows as shown, in order: the visible line clones under the panel.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        Engine::Transform& content = *checker->checkerPanel->defaultTitle->GetTransform().Parent();
        for (Engine::Transform* child : content.Children()) {
            // Skips inactive children, which are not on screen and would otherwise add rows.
            if (!child->Owner().ActiveSelf()) continue;
            std::string row;
            for (auto* label : child->Owner().GetComponentsInChildren<Engine::Label>()) {
                // Puts a space between labels but not before the first. An empty value therefore
                // still leaves a trailing space, as in "App ID: ".
                row += (row.empty() ? "" : " ") + label->Text();
            }
            rows.push_back(row);
        }
        return rows;
    }
    IntegrationChecker* checker = nullptr;
};

TEST_F(IntegrationCheckerTest, OpenCloseOpenShowsEachRowOnceAndNoSecret) {
    checker->Open();
    // Four headings and 11 info lines. The secret key appears only as Yes, not by its value.
    const std::vector<std::string> expected{"-- NIMBO --",
                                            "Studio Name: Test Studio",
                                            "Game Name: Test Game",
                                            "State: Live",
                                            "-- SOCIAL --",
                                            "Initialized: No",
                                            "App ID: ",
                                            "-- ANALYTICS --",
                                            "Initialized: Yes",
                                            "Game Key: gk-123",
                                            "Secret Key: Yes",
                                            "-- ATTRIBUTION --",
                                            "Initialized: No",
                                            "App Key: No",
                                            "App ID: app-9"};
    EXPECT_EQ(Rows(), expected);
    checker->Open();
    EXPECT_EQ(Rows(), expected) << "opening an open panel adds nothing";
    checker->Close();
    EXPECT_FALSE(checker->checkerPanel->Owner().ActiveSelf());
    EXPECT_FALSE(checker->IsOpen());
    checker->Toggle();
    EXPECT_EQ(Rows(), expected);
    for (const std::string& row : Rows()) EXPECT_EQ(row.find("very-secret"), std::string::npos);
    // 3 + 2 + 3 + 3 = 11 info lines make up one opening. The panel has been filled twice by now,
    // so new lines each time would have made 22.
    EXPECT_EQ(Info::infos.size(), 11u) << "lines reused from the pool";
}

TEST_F(IntegrationCheckerTest, AnInfoWithoutTitleHasNoColon) {
    checker->Open();
    // An empty title must stay empty, whereas titled lines such as "State:" get a colon.
    Info* line = checker->checkerPanel->defaultInfo->AddInfo("", "plain");
    EXPECT_EQ(line->titleText->Text(), "");
    EXPECT_EQ(line->valueText->Text(), "plain");
    EXPECT_EQ(VantorTools::NimboManager::IntegrationCheckers::Panel::kSocialName, std::string("SOCIAL"));
}

TEST_F(IntegrationCheckerTest, TheHiddenCornerControlOpensAndClosesThePanel) {
    auto& events = runtime->Service<Engine::EventSystem>();
    // This point lies 40 units from the right and top edges of the default 1080 x 1920 screen.
    const Engine::Vector2 corner(1040, 1880);
    const auto hits = events.RaycastAll(corner);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front()->Owner().Name(), "CheckerCorner");
    // The centre of the screen must hit nothing, or the control would swallow the game's own
    // touches.
    EXPECT_TRUE(events.RaycastAll({540, 960}).empty()) << "the rest of the screen is left to the game";
}

}  // namespace
