// What the player does with bad options and bad assets: each is refused with its exit code and a message
// that says what is wrong and where, never a crash, a hang or a run that plays nothing and exits 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ProcessRunner.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

namespace {

using Testing::RunQuarro;
using Testing::TempFolder;

// Launches the player once per row and expects exit code 2, which sets a usage error apart from
// the exit code 1 of an asset that cannot be read. Only the option under test is given, so the
// refusal cannot come from anything else.
TEST(BadInputTest, EveryNumericOptionIsFiniteAndInRangeOrAUsageError) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // The rows cover values that parse but cannot be used. 1e40 is a valid double yet above the
    // largest float, about 3.4e38. The area 100,0,1000,1920 starts inside the screen but ends at
    // 100 + 1000 = 1100, past the width of 1080. In the last row a width of 500 would fit the
    // default screen but not 400, so the area must be checked against the screen asked for, even
    // though that option comes after it.
    const std::vector<Case> cases = {
        {{"--seconds", "nan"}, "--seconds needs a number >= 0"},
        {{"--seconds", "inf"}, "--seconds needs a number >= 0"},
        {{"--seconds", "1e300"}, "--seconds needs a number >= 0"},
        {{"--dpi", "nan"}, "--dpi needs a number > 0"},
        {{"--dpi", "inf"}, "--dpi needs a number > 0"},
        {{"--dpi", "1e40"}, "--dpi needs a number > 0"},
        {{"--dpi", "0"}, "--dpi needs a number > 0"},
        {{"--screen", "100000x100000"}, "--screen needs WIDTHxHEIGHT"},
        {{"--safe-area", "0,0,nan,100"}, "--safe-area needs X,Y,W,H"},
        {{"--safe-area", "0,0,0,100"}, "--safe-area needs X,Y,W,H with W and H > 0, inside the 1080x1920 screen"},
        {{"--safe-area", "-1,0,100,100"}, "inside the 1080x1920 screen"},
        {{"--safe-area", "100,0,1000,1920"}, "inside the 1080x1920 screen"},
        {{"--safe-area", "0,0,500,500", "--screen", "400x800"}, "inside the 400x800 screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
        const auto result = RunQuarro(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    }
}

// A copy of the shipped assets with one file spoiled.
class SpoiledAssets {
public:
    // The file is a path relative to the assets root. The copy comes first because it would
    // otherwise clash with the spoiled file.
    SpoiledAssets(const std::string& file, const std::string& contents) {
        std::filesystem::copy(::Testing::AssetsDir(), m_root.Path(), std::filesystem::copy_options::recursive);
        TempFolder::Write(m_root / file, contents);
    }
    std::string Path() const { return m_root.Path().string(); }

private:
    TempFolder m_root;
};

TEST(BadAssetsTest, AnUnreadableAssetTheGameNeedsStopsThePlayerWithExitCode1NamingTheFileAndPlace) {
    // Each turn opens one object and one array and nothing is closed, so the text ends 60,002
    // levels deep. A parser that recurses per level could exhaust its stack here instead of
    // reporting an error.
    std::string deep = "{\"name\": \"DamageZone\", \"children\": [";
    for (int i = 0; i < 30000; ++i) deep += "{\"children\": [";
    struct Case {
        std::string file;
        std::string contents;
        std::string message;
    };
    // Column 42 in the second row is where 1e400 begins, a number beyond the range of a double.
    // The rows whose message ends at "1:" pin the file and line but leave the column open.
    const std::vector<Case> cases = {
        {"scenes/Level_1.scene.json", "{\"name\": \"Level_1\", \"objects\": [{\"name\": \"Le", "Level_1.scene.json:1:"},
        {"scenes/Level_1.scene.json", "{\"objects\": [{\"transform\": {\"position\": [1e400, 0, 0]}}]}",
         "Level_1.scene.json:1:42: malformed JSON: number overflow parsing '1e400'"},
        {"data/Level_1_Data.asset.json", "{\"type\": \"Quarro::LevelData\", \"fields\": {\"m_id\": 1e400}}",
         "Level_1_Data.asset.json:1:"},
        {"prefabs/DamageZone.prefab.json", deep, "DamageZone.prefab.json:1:"},
        // Readable, but the level manager's load cannot finish: it reaches the player instead of a wait.
        {"scenes/Level_1.scene.json", "{\"objects\": []}",
         "a level cannot be loaded: the scene 'Level_1' holds no active level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + ": " + c.contents.substr(0, 80));
        // A new copy per row keeps the damage apart: three rows spoil the same scene, and each
        // must meet otherwise intact assets.
        const SpoiledAssets assets(c.file, c.contents);
        TempFolder data;
        const auto result = RunQuarro({"--headless", "--autoplay", "--frames", "1200", "--assets", assets.Path(),
                                       "--data-dir", data.Path().string()});
        // The output is cut to 4000 characters to keep a failure readable; the nested row alone
        // feeds in about 420,000 characters.
        EXPECT_EQ(result.exitCode, 1) << result.output.substr(0, 4000);
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output.substr(0, 4000);
        EXPECT_NE(result.output.find("quarro: cannot play on: "), std::string::npos) << result.output.substr(0, 4000);
    }
}

}  // namespace
