#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/Picture.h"
#include "support/ProcessRunner.h"
#include "support/TempFolder.h"

namespace {

using Testing::RunQuarro;

using Testing::Decode;
using Testing::Picture;
using Testing::Region;
using Testing::ShareNear;

// The lit tops of the sand-coloured course and the shaded side of the blue runner, as the level's light and
// ambient render them; far apart from each other and from the sky.
constexpr std::array<int, 3> kCourse{252, 226, 186};
constexpr std::array<int, 3> kPlayer{32, 78, 150};
constexpr int kTolerance = 45;

// Where the runner stands four seconds into the first level, in the left lane it steers to for the gear: the
// autoplay run is the same every time.
constexpr Region kLowerMiddle{340, 1500, 740, 1800};
constexpr Region kAroundPlayer{140, 1100, 330, 1360};

class GameScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_data = new Testing::TempFolder;
        const auto shot = *s_data / "shot.png";
        s_result = new Testing::ProcessResult(
            RunQuarro({"--headless", "--autoplay", "--screenshot", shot.string(), "--at-frame", "240", "--frames",
                       "240", "--data-dir", s_data->Path().string()}));
        s_decoded = Decode(shot, s_picture);
    }
    static void TearDownTestSuite() {
        delete s_result;
        delete s_data;
    }

    static Testing::TempFolder* s_data;
    static Testing::ProcessResult* s_result;
    static Picture s_picture;
    static bool s_decoded;
};

Testing::TempFolder* GameScreenshotTest::s_data = nullptr;
Testing::ProcessResult* GameScreenshotTest::s_result = nullptr;
Picture GameScreenshotTest::s_picture;
bool GameScreenshotTest::s_decoded = false;

TEST_F(GameScreenshotTest, TheFirstLevelIsDrawnAsAPhoneScreen) {
    ASSERT_EQ(s_result->exitCode, 0) << s_result->output;
    ASSERT_TRUE(s_decoded) << s_result->output;
    EXPECT_EQ(s_picture.width, 1080);
    EXPECT_EQ(s_picture.height, 1920);
}

TEST_F(GameScreenshotTest, TheCourseFillsTheLowerMiddleAndTheRunnerStandsOnIt) {
    ASSERT_TRUE(s_decoded) << s_result->output;
    ASSERT_EQ(s_picture.width, 1080);
    ASSERT_EQ(s_picture.height, 1920);
    EXPECT_GT(ShareNear(s_picture, kLowerMiddle, kCourse, kTolerance), 0.8);
    EXPECT_LT(ShareNear(s_picture, kLowerMiddle, kPlayer, kTolerance), 0.05);
    EXPECT_GT(ShareNear(s_picture, kAroundPlayer, kPlayer, kTolerance), 0.3);
    // The sky above is neither: the two colours are not what the whole picture is.
    constexpr Region sky{0, 0, 1080, 120};
    EXPECT_LT(ShareNear(s_picture, sky, kCourse, kTolerance), 0.05);
    EXPECT_LT(ShareNear(s_picture, sky, kPlayer, kTolerance), 0.05);
}

}  // namespace
