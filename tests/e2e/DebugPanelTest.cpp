// The debug inspector in the real player: the panel on screen, a method button pressed by a finger, and
// tuned values carried out of a run and into the next.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/Picture.h"
#include "support/ProcessRunner.h"
#include "support/TempFolder.h"

namespace {

using Json = nlohmann::json;
using Testing::Region;
using Testing::RunQuarro;
using Testing::ShareNear;

// A file that cannot be opened gives an empty string, and Json::parse then throws in the caller,
// which fails the test.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The panel's colours (its settings and templates): tab and method buttons, the header bar, input boxes.
constexpr std::array<int, 3> kButton{51, 120, 219};
constexpr std::array<int, 3> kHeader{30, 30, 38};
constexpr std::array<int, 3> kInputBox{27, 27, 32};
constexpr int kTolerance = 12;

// Checks the layout by colour rather than by reading text: each region must be filled mostly with
// the colour of the widget expected there. The thresholds stay below 1 because labels and edges
// take up part of a region. Moving a widget or changing the panel's colours means updating these
// numbers.
TEST(DebugPanelTest, ThePanelShownFromTheStartListsTheGameManagersCommandsAndThePlayersFields) {
    Testing::TempFolder data;
    const auto shot = data / "inspector.png";
    const auto result = RunQuarro({"--headless", "--inspector", "--screenshot", shot.string(), "--at-frame", "60",
                                   "--frames", "60", "--data-dir", data.Path().string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    Testing::Picture picture;
    ASSERT_TRUE(Testing::Decode(shot, picture));
    // The header with the agents tab lit, across the top.
    EXPECT_GT(ShareNear(picture, Region{30, 30, 190, 95}, kButton, kTolerance), 0.8);
    EXPECT_GT(ShareNear(picture, Region{0, 0, 1080, 10}, kHeader, kTolerance), 0.9);
    // The game manager's three command buttons, one under the other.
    for (const int top : {300, 505, 710}) {
        EXPECT_GT(ShareNear(picture, Region{90, top, 990, top + 60}, kButton, kTolerance), 0.7) << top;
    }
    // The player's speed fields are number boxes in the first row of its grid.
    EXPECT_GT(ShareNear(picture, Region{90, 1020, 430, 1070}, kInputBox, kTolerance), 0.7);
    EXPECT_GT(ShareNear(picture, Region{560, 1020, 900, 1070}, kInputBox, kTolerance), 0.7);
}

// Drives the panel purely by scripted touches, then reads the save file to see that the skip was
// recorded and that play went on to another level.
TEST(DebugPanelTest, PressingNextLevelsButtonThroughTheTouchLayerSkipsTheLevelInTheSaveFile) {
    Testing::TempFolder data;
    const auto script = data / "next.txt";
    // Each line gives a frame, a finger, the action and a position whose y counts up from the
    // bottom, unlike the picture regions. The Next_Level tap at 1176 is thus 1920 - 1176 = 744
    // from the top, within the third command button at 710 to 770. The stream is a temporary, so
    // the file is closed and complete before the player starts.
    std::ofstream(script) << "quarro-input 1 1080x1920\n"
                             "# the corner control, Next_Level's button, the panel's close button, a first touch\n"
                             "10 0 down 51 1869\n11 0 up 51 1869\n"
                             "40 0 down 540 1176\n41 0 up 540 1176\n"
                             "60 0 down 994 1857\n61 0 up 994 1857\n"
                             "120 0 down 540 700\n121 0 up 540 700\n";
    const auto result = RunQuarro({"--headless", "--input-script", script.string(), "--runs", "1", "--frames", "3000",
                                   "--data-dir", data.Path().string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const Json save = Json::parse(ReadAll(data / "QuarroSave.save"));
    // Asserted before indexing, since the checks below read the first two levels.
    ASSERT_GE(save["m_levels"].size(), 2u) << save.dump();
    const Json& first = save["m_levels"][0];
    EXPECT_EQ(first["m_name"], "Level_1");
    EXPECT_EQ(first["m_nbSkip"], 1);
    EXPECT_EQ(first["m_runs"][0]["status"], 4);  // SKIP
    EXPECT_EQ(save["m_fakeLevelIndex"], 2);
    // The run that followed was on the next level.
    EXPECT_NE(save["m_levels"][1]["m_name"], "Level_1");
}

// Makes a round trip: export the values, edit them, apply them in a second launch and export
// again. The second export shows what the game really held, not just that the file was accepted.
TEST(DebugPanelTest, TunedValuesWrittenAtTheEndOfOneRunApplyInTheNext) {
    Testing::TempFolder data;
    const auto exported = data / "tuning.json";
    ASSERT_EQ(RunQuarro({"--headless", "--frames", "30", "--data-dir", data.Path().string(), "--export-tuning",
                         exported.string()})
                  .exitCode,
              0);
    Json tuning = Json::parse(ReadAll(exported));
    // Points into the entries array of the tuning document, so the edits below change the document
    // that is written out.
    Json* player = nullptr;
    for (Json& entry : tuning["entries"]) {
        if (entry["component"] == "Quarro::Player") player = &entry;
    }
    ASSERT_NE(player, nullptr) << tuning.dump();
    // Pins the shipped value, which proves that the 300 found later comes from the edited file and
    // not from the assets.
    EXPECT_EQ((*player)["fields"]["m_lateralSpeed"], 260);
    (*player)["fields"]["m_lateralSpeed"] = 300;
    (*player)["fields"]["m_enemyDetectionRadius"] = "far";  // the wrong type: one error, the rest applies
    // Adding an entry may move the array's storage and leave the player pointer dangling, so all
    // edits through it must come before this line. The entry names an object that does not exist;
    // it must be reported without stopping the launch.
    tuning["entries"].push_back({{"object", "Nobody"}, {"component", "Quarro::Player"}, {"fields", Json::object()}});
    const auto edited = data / "edited.json";
    std::ofstream(edited) << tuning.dump();

    const auto again = data / "again.json";
    const auto result = RunQuarro({"--headless", "--frames", "30", "--data-dir", data.Path().string(), "--tuning",
                                   edited.string(), "--export-tuning", again.string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("m_enemyDetectionRadius: "), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("no object Nobody"), std::string::npos) << result.output;
    const Json applied = Json::parse(ReadAll(again));
    // Without this flag the test would pass with nothing checked if the second export held no
    // player entry.
    bool found = false;
    for (const Json& entry : applied["entries"]) {
        if (entry["component"] != "Quarro::Player") continue;
        found = true;
        EXPECT_EQ(entry["fields"]["m_lateralSpeed"], 300);
        // The field keeps its number after the text "far" was refused, while the speed from the
        // same entry is applied.
        EXPECT_EQ(entry["fields"]["m_enemyDetectionRadius"], 2);
    }
    EXPECT_TRUE(found);

    // A file that is not JSON: one error line, and the game plays on untuned.
    const auto broken = data / "broken.json";
    // The array and object are left open, so parsing fails at the end of the text.
    std::ofstream(broken) << "{\"entries\": [";
    const auto untuned =
        RunQuarro({"--headless", "--frames", "10", "--data-dir", data.Path().string(), "--tuning", broken.string()});
    EXPECT_EQ(untuned.exitCode, 0) << untuned.output;
    EXPECT_NE(untuned.output.find("[Talvex] cannot read the tuning file"), std::string::npos) << untuned.output;
}

// Taps the same corner spot that opens the panel in the test above, now with the control disabled,
// then uses the key as a counter-check. The key launch shows that the header test can detect a
// panel under this option, so its absence after the tap means something.
TEST(DebugPanelTest, WithoutTheCornerControlATouchInTheCornerOpensNothingButF1Does) {
    Testing::TempFolder data;
    const auto script = data / "corner.txt";
    std::ofstream(script) << "quarro-input 1 1080x1920\n10 0 down 51 1869\n11 0 up 51 1869\n";
    const auto shot = data / "corner.png";
    const auto result = RunQuarro({"--headless", "--no-inspector", "--input-script", script.string(), "--frames", "40",
                                   "--screenshot", shot.string(), "--data-dir", data.Path().string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    Testing::Picture picture;
    ASSERT_TRUE(Testing::Decode(shot, picture));
    // No panel opened: the top shows the game, not the inspector's header.
    EXPECT_LT(ShareNear(picture, Region{0, 0, 1080, 10}, kHeader, kTolerance), 0.1);
    // The control would sit here, around 51 from the left and 1920 - 1869 = 51 from the top. The
    // wider tolerance of 40 makes this check stricter, because more shades count as the button's
    // colour and the share must still stay low.
    EXPECT_LT(ShareNear(picture, Region{20, 20, 70, 70}, kButton, 40), 0.2);

    // Opening the stream truncates the file, so the touch lines are gone and only the key remains.
    // The second launch reuses the screenshot path as well, so the first picture has to be checked
    // before this point.
    std::ofstream(script) << "quarro-input 1 1080x1920\n10 key F1 down\n11 key F1 up\n";
    const auto key = RunQuarro({"--headless", "--no-inspector", "--input-script", script.string(), "--frames", "40",
                                "--screenshot", shot.string(), "--data-dir", data.Path().string()});
    ASSERT_EQ(key.exitCode, 0) << key.output;
    ASSERT_TRUE(Testing::Decode(shot, picture));
    EXPECT_GT(ShareNear(picture, Region{0, 0, 1080, 10}, kHeader, kTolerance), 0.9);
}

}  // namespace
