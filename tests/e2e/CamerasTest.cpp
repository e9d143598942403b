/*
 * Plays the same five bot runs twice, once with the shipped assets and once with a copy stripped
 * of its cameras, and compares what was recorded. Both launches happen once, before the first
 * test, and their results are shared by the tests. The camera log of the shipped launch gives the
 * frames at which finish blends start, and the picture test launches the player again to take
 * screenshots around the first of them. The stripped copy must be edited before its launch, and
 * the shipped assets themselves are only read.
 */
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/Picture.h"
#include "support/ProcessRunner.h"
#include "support/TempFolder.h"

// The bot plays through a plain, a walls and a boss finish: each finish camera goes live through a blend that
// shows on screen, and the same launch over a copy of the assets without any camera records the same runs.
namespace {

using Json = nlohmann::json;
using Testing::TempFolder;

constexpr int kRuns = 5;  // plain, plain, walls, plain, boss: the boss last, so its blend ends in the launch

// Both launches go through here so that they differ only in data folder and assets; any other
// difference would weaken the comparison of their save files. The log goes into the data folder,
// where the tests read it back.
std::vector<std::string> Arguments(const TempFolder& data, const std::filesystem::path& assets) {
    return {"--headless", "--autoplay",    "--runs",     std::to_string(kRuns),
            "--frames",   "40000",         "--data-dir", data.Path().string(),
            "--assets",   assets.string(), "--log-file", (data / "log.txt").string()};
}

// With exceptions turned off, malformed text gives a discarded value instead of a throw, so
// callers see the problem only when they use the result.
Json ReadJson(const std::filesystem::path& file) { return Json::parse(TempFolder::Read(file), nullptr, false); }
void WriteJson(const std::filesystem::path& file, const Json& json) { TempFolder::Write(file, json.dump(1)); }

// The shipped assets with every camera taken out: the rendering camera keeps only its lens, the run camera
// prefab is an empty object, the finish lines lose their finish camera.
void StripCameras(const std::filesystem::path& assets) {
    // Edits the files in place, so the folder passed in has to be a copy. The components to keep
    // are gathered in a new array, which avoids erasing from the array while looping over it.
    Json main = ReadJson(assets / "scenes" / "Main.scene.json");
    for (Json& object : main["objects"]) {
        if (!object.contains("components")) continue;
        Json kept = Json::array();
        for (const Json& component : object["components"]) {
            const std::string type = component["type"];
            if (type != "Engine::CameraBrain" && type != "VantorTools::CameraManager::CameraManager")
                kept.push_back(component);
        }
        object["components"] = kept;
    }
    WriteJson(assets / "scenes" / "Main.scene.json", main);
    Json run = ReadJson(assets / "prefabs" / "RunCamera.prefab.json");
    run["components"] = Json::array();
    WriteJson(assets / "prefabs" / "RunCamera.prefab.json", run);
    // Each finish line loses both the child object and the field m_finishCam, so that no component
    // still carries that field once CameraFinish is gone.
    for (const char* line : {"FinishLine", "WallsLine", "BossLine"}) {
        const auto file = assets / "prefabs" / (std::string(line) + ".prefab.json");
        Json prefab = ReadJson(file);
        Json children = Json::array();
        for (const Json& child : prefab["children"]) {
            if (child.value("name", "") != "CameraFinish") children.push_back(child);
        }
        prefab["children"] = children;
        for (Json& component : prefab["components"]) {
            if (component.contains("fields")) component["fields"].erase("m_finishCam");
        }
        WriteJson(file, prefab);
    }
}

// Holds the two launches for the whole suite, since playing five runs for every test would be
// slow. Tests should treat this shared state as read-only, or their outcome would depend on their
// order.
class CamerasTest : public testing::Test {
protected:
    struct Launch {
        TempFolder withCameras;
        TempFolder withoutCameras;
        TempFolder strippedAssets;
        Testing::ProcessResult shipped;
        Testing::ProcessResult stripped;
        std::string log;
    };

    // Only the launches are made here; nothing is asserted. The exit code of the shipped one is
    // checked before each test, and that of the stripped one in the single test that uses it.
    static void SetUpTestSuite() {
        s = std::make_unique<Launch>();
        s->shipped = Testing::RunQuarro(Arguments(s->withCameras, QUARRO_TEST_ASSETS));
        s->log = TempFolder::Read(s->withCameras / "log.txt");
        std::filesystem::copy(QUARRO_TEST_ASSETS, s->strippedAssets.Path(), std::filesystem::copy_options::recursive);
        StripCameras(s->strippedAssets.Path());
        s->stripped = Testing::RunQuarro(Arguments(s->withoutCameras, s->strippedAssets.Path()));
    }
    static void TearDownTestSuite() { s.reset(); }

    void SetUp() override { ASSERT_EQ(s->shipped.exitCode, 0) << s->shipped.output; }

    // The frames at which the finish camera went live through a blend from the run camera.
    static std::vector<int> FinishBlendFrames() {
        // Plain searches: GCC 12 warns falsely inside std::regex when optimising under the sanitizers.
        const std::string head = "[Cameras] CameraFinish goes live at frame ";
        const std::string tail = ", blending from CameraRun";
        std::vector<int> frames;
        // Takes the digits after the head and keeps them only if the blend text follows directly.
        // A line ending "at frame 812, blending from CameraRun" gives 812, while a line with no
        // digits or another continuation is skipped.
        for (std::size_t at = s->log.find(head); at != std::string::npos; at = s->log.find(head, at + 1)) {
            const std::size_t digits = at + head.size();
            std::size_t end = digits;
            while (end < s->log.size() && std::isdigit(static_cast<unsigned char>(s->log[end]))) ++end;
            if (end == digits || s->log.compare(end, tail.size(), tail) != 0) continue;
            frames.push_back(std::stoi(s->log.substr(digits, end - digits)));
        }
        return frames;
    }
    static int Count(const std::string& text) {
        int count = 0;
        for (std::size_t at = s->log.find(text); at != std::string::npos; at = s->log.find(text, at + 1)) ++count;
        return count;
    }

    static inline std::unique_ptr<Launch> s;
};

// The save file supplies the number of wins, and the log must then show one finish blend, one
// completed blend and one cut to the run camera per win. The wins are asserted first because a
// lost run would make those counts meaningless.
TEST_F(CamerasTest, EveryFinishCameraGoesLiveThroughABlendAndTheRunCameraComesBackWithEachLevel) {
    const Json save = ReadJson(s->withCameras / "QuarroSave.save");
    int won = 0;
    for (const Json& level : save["m_levels"]) won += level["m_nbWon"].get<int>();
    ASSERT_EQ(won, kRuns) << "the bot wins these five, walls and boss included";
    EXPECT_EQ(FinishBlendFrames().size(), static_cast<std::size_t>(kRuns));
    EXPECT_EQ(Count("[Cameras] CameraFinish is live (blend done)"), kRuns);
    EXPECT_EQ(Count("[Cameras] CameraRun is live (cut)"), kRuns) << "each new level cuts to its run camera";
    EXPECT_EQ(s->log.find("Unable to find camera"), std::string::npos);
}

// The save files are compared as whole texts, so any difference in the recorded levels or runs
// fails the test. This holds only while gameplay does not depend on the cameras.
TEST_F(CamerasTest, TheRunsAreRecordedAlikeWithoutAnyCamera) {
    ASSERT_EQ(s->stripped.exitCode, 0) << s->stripped.output;
    EXPECT_NE(TempFolder::Read(s->withoutCameras / "log.txt").find("[Level] No camera manager"), std::string::npos)
        << "the stripped launch really played without cameras";
    EXPECT_EQ(TempFolder::Read(s->withCameras / "QuarroSave.save"),
              TempFolder::Read(s->withoutCameras / "QuarroSave.save"));
}

// The start frame comes from the shared launch, so the new launches must reach the same finish at
// the same frame. They use a smaller screen, which makes this test also rely on the bot's play not
// depending on the screen size.
TEST_F(CamerasTest, APictureMidBlendDiffersFromBothEnds) {
    const std::vector<int> frames = FinishBlendFrames();
    ASSERT_FALSE(frames.empty());
    const int start = frames.front();  // the 1.2 s blend of the first level's finish
    TempFolder data;
    std::vector<Testing::Picture> pictures;
    // At 60 frames a second the 1.2 s blend lasts 72 frames: 36 is its middle and 80 lies just
    // past its end.
    for (int frame : {start, start + 36, start + 80}) {
        const auto shot = data / ("shot_" + std::to_string(frame) + ".png");
        // Every launch needs a fresh data folder; a save left by an earlier one could start the
        // bot on another level or state.
        TempFolder run;
        const auto result = Testing::RunQuarro({"--headless", "--autoplay", "--screen", "270x480", "--screenshot",
                                                shot.string(), "--at-frame", std::to_string(frame), "--frames",
                                                std::to_string(frame), "--data-dir", run.Path().string()});
        ASSERT_EQ(result.exitCode, 0) << result.output;
        pictures.emplace_back();
        ASSERT_TRUE(Testing::Decode(shot, pictures.back()));
    }
    // The share of pixels that differ clearly between two pictures.
    const auto changed = [](const Testing::Picture& a, const Testing::Picture& b) {
        int differing = 0;
        // Both pictures must have the same size, because the length of the first bounds the index
        // into the second. The bytes go in threes, one group per pixel.
        for (std::size_t i = 0; i + 2 < a.rgb.size(); i += 3) {
            const int d = std::abs(a.rgb[i] - b.rgb[i]) + std::abs(a.rgb[i + 1] - b.rgb[i + 1]) +
                          std::abs(a.rgb[i + 2] - b.rgb[i + 2]);
            // The three channel differences are added up, so changes of 25, 20 and 16 give 61 and
            // count, while small shading noise does not. At 270x480 a share of 0.2 means more than
            // 25,920 of 129,600 pixels.
            differing += d > 60 ? 1 : 0;
        }
        return static_cast<double>(differing) / static_cast<double>(a.rgb.size() / 3);
    };
    EXPECT_GT(changed(pictures[1], pictures[0]), 0.2) << "mid-blend against its start";
    EXPECT_GT(changed(pictures[1], pictures[2]), 0.2) << "mid-blend against its end";
}

}  // namespace
