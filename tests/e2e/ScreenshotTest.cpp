/*
 * Runs the game headless on a fixture scene and checks the picture it saves: its size, that it
 * shows more than a flat colour, that the same frame gives the same pixels, and that a failed
 * write fails the run. The tests share one launch helper and decode the written file before
 * looking at it.
 */
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/Picture.h"
#include "support/ProcessRunner.h"
#include "support/TempFolder.h"

namespace {

using Testing::RunQuarro;

using Testing::Decode;
using Testing::Picture;

// Packs each pixel's three bytes into one number so that a set can count them: (1, 2, 3) becomes
// 65536 + 512 + 3 = 66051. The i + 2 bound keeps an incomplete last pixel from being read.
std::size_t DistinctColours(const Picture& picture) {
    std::set<unsigned> colours;
    for (std::size_t i = 0; i + 2 < picture.rgb.size(); i += 3) {
        colours.insert(picture.rgb[i] << 16 | picture.rgb[i + 1] << 8 | picture.rgb[i + 2]);
    }
    return colours.size();
}

const std::string kDemoAssets = std::string(QUARRO_TEST_FIXTURES) + "/render";

// Returns the result unchecked, because one test expects the launch to fail. The extra options go
// after the common ones.
Testing::ProcessResult Shoot(const Testing::TempFolder& data, const std::filesystem::path& file,
                             std::vector<std::string> extra) {
    std::vector<std::string> arguments = {"--headless",         "--screenshot", file.string(), "--data-dir",
                                          data.Path().string(), "--assets",     kDemoAssets};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return RunQuarro(arguments);
}

TEST(ScreenshotTest, AHeadlessRunWritesTheAskedFrameAsAScreenSizedPicture) {
    Testing::TempFolder data;
    const auto shot = data / "shot.png";
    // The run goes on for 10 frames past the one kept, so the picture must be of frame 20 and not
    // of the end.
    const auto result = Shoot(data, shot, {"--frames", "30", "--at-frame", "20"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    Picture picture;
    ASSERT_TRUE(Decode(shot, picture)) << result.output;
    EXPECT_EQ(picture.width, 1080);
    EXPECT_EQ(picture.height, 1920);
    EXPECT_GT(DistinctColours(picture), 100u) << "a scene, not a cleared screen";

    // Headless frames are deterministic: the last frame of a 20-frame run is the same picture, an earlier
    // frame is not.
    const auto last = data / "last.png";
    const auto early = data / "early.png";
    // Without --at-frame the last frame is kept, here also frame 20.
    ASSERT_EQ(Shoot(data, last, {"--frames", "20"}).exitCode, 0);
    ASSERT_EQ(Shoot(data, early, {"--frames", "30", "--at-frame", "3"}).exitCode, 0);
    Picture lastPicture, earlyPicture;
    ASSERT_TRUE(Decode(last, lastPicture) && Decode(early, earlyPicture));
    EXPECT_TRUE(lastPicture.rgb == picture.rgb);
    // Guards the equality above: if each frame looked alike, that check would prove nothing.
    EXPECT_FALSE(earlyPicture.rgb == picture.rgb);
}

TEST(ScreenshotTest, ThePictureFollowsTheScreenSize) {
    Testing::TempFolder data;
    const auto shot = data / "small.png";
    const auto result = Shoot(data, shot, {"--frames", "2", "--screen", "360x640"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    Picture picture;
    ASSERT_TRUE(Decode(shot, picture));
    EXPECT_EQ(picture.width, 360);
    EXPECT_EQ(picture.height, 640);
}

TEST(ScreenshotTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    Testing::TempFolder data;
    // The parent folder is never created, so there is nowhere to write the file.
    const auto result = Shoot(data, data / "missing-folder" / "shot.png", {"--frames", "3"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("cannot write"), std::string::npos) << result.output;
}

}  // namespace
