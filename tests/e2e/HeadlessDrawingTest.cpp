#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/Picture.h"
#include "support/ProcessRunner.h"
#include "support/TempFolder.h"

// A headless run draws only the frame it keeps a picture of. That is sound only if nothing the game or the bot
// does depends on drawing, and if the kept frame looks as it would had every frame been drawn: one launch of
// each kind, on a small screen to keep the software renderer quick, past the bot's press of the win screen; the
// picture is of the runner on its way, mid-stride.
namespace {

using Testing::TempFolder;

struct Launch {
    TempFolder data;
    Testing::ProcessResult result;
};

void Play(Launch& launch, const std::vector<std::string>& extra) {
    std::vector<std::string> arguments = {"--headless", "--autoplay", "--frames",   "1800",
                                          "--screen",   "360x640",    "--data-dir", launch.data.Path().string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    launch.result = Testing::RunQuarro(arguments);
}

// What the bot did and when, and how each run ended, from the launch's log.
std::vector<std::string> Story(const Testing::ProcessResult& result) {
    std::vector<std::string> lines;
    std::istringstream in(result.output);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("[Autoplay]") || line.starts_with("[Runs]")) lines.push_back(line);
    }
    return lines;
}

class HeadlessDrawingTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        Play(s_undrawn, {});
        Play(s_oneFrame, {"--screenshot", (s_oneFrame.data / "shot.png").string(), "--at-frame", "300"});
        Play(s_everyFrame,
             {"--screenshot", (s_everyFrame.data / "shot.png").string(), "--at-frame", "300", "--draw-every-frame"});
    }
    void SetUp() override {
        for (const Launch* launch : {&s_undrawn, &s_oneFrame, &s_everyFrame}) {
            ASSERT_EQ(launch->result.exitCode, 0) << launch->result.output;
        }
    }

    static inline Launch s_undrawn, s_oneFrame, s_everyFrame;
};

TEST_F(HeadlessDrawingTest, TheBotPlaysTheSameWhetherFramesAreDrawnOrNot) {
    // The press reads the screen's buttons: where drawing once made a difference.
    ASSERT_NE(s_undrawn.result.output.find("[Autoplay] taps the win screen's button"), std::string::npos)
        << s_undrawn.result.output;
    for (const Launch* drawn : {&s_oneFrame, &s_everyFrame}) {
        EXPECT_EQ(Story(drawn->result), Story(s_undrawn.result));
        for (const char* file : {"QuarroSave.save", "analytics.jsonl"}) {
            EXPECT_EQ(TempFolder::Read(drawn->data / file), TempFolder::Read(s_undrawn.data / file)) << file;
        }
    }
}

TEST_F(HeadlessDrawingTest, TheKeptFrameIsThePictureEveryFrameDrawingGives) {
    Testing::Picture one, every;
    ASSERT_TRUE(Testing::Decode(s_oneFrame.data / "shot.png", one)) << s_oneFrame.result.output;
    ASSERT_TRUE(Testing::Decode(s_everyFrame.data / "shot.png", every)) << s_everyFrame.result.output;
    EXPECT_EQ(one.width, 360);
    EXPECT_EQ(one.height, 640);
    EXPECT_TRUE(one.rgb == every.rgb);
}

}  // namespace
