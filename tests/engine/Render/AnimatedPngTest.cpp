/*
 * Checks that separate PNG frames are joined into one looping animation, and that unusable input
 * is refused with a logged error. The first test writes solid-colour frames to a temporary folder,
 * assembles them, then takes the result apart again and decodes its frames one by one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Render/AnimatedPng.h"
#include "engine/Render/PngWriter.h"
#include "support/AnimatedPicture.h"
#include "support/Picture.h"
#include "support/TempFolder.h"

namespace {

std::string Read(const std::filesystem::path& path) {
    // Binary mode keeps the PNG bytes unchanged where text mode would translate line endings. A
    // file that does not open gives an empty string.
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A picture of one colour, as the renderer reads it back.
std::vector<std::uint8_t> Solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
    return rgba;
}

TEST(AnimatedPngTest, FramesComeBackInOrderWithTheirDelaysLoopingForever) {
    Testing::TempFolder folder;
    const std::vector<std::array<std::uint8_t, 3>> colours = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    std::vector<std::string> frames;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        frames.push_back((folder / ("f" + std::to_string(i) + ".png")).string());
        ASSERT_TRUE(Engine::PngWriter::WriteBottomUp(frames.back(), 6, 4,
                                                     Solid(6, 4, colours[i][0], colours[i][1], colours[i][2])));
    }
    const auto out = folder / "play.png";
    // The last two arguments form the frame delay as a fraction of a second: 3/60 is the 0.05
    // expected below.
    ASSERT_TRUE(Engine::AnimatedPng::Assemble(frames, out.string(), 3, 60));

    const Testing::AnimatedPicture picture = Testing::ReadAnimatedPng(Read(out));
    ASSERT_TRUE(picture.problem.empty()) << picture.problem;
    // In an animated PNG a play count of zero means repeat without end.
    EXPECT_EQ(picture.plays, 0u);
    ASSERT_EQ(picture.frames.size(), 3u);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        EXPECT_DOUBLE_EQ(picture.delays[i], 0.05);
        const auto file = folder / ("back" + std::to_string(i) + ".png");
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before Decode opens the file.
        std::ofstream(file, std::ios::binary) << picture.frames[i];
        Testing::Picture decoded;
        ASSERT_TRUE(Testing::Decode(file, decoded));
        EXPECT_EQ(decoded.width, 6);
        // (5, 3) is the last column and row of a 6 x 4 picture, so a frame cut short would show
        // here.
        EXPECT_EQ(decoded.At(5, 3), (std::array<int, 3>{colours[i][0], colours[i][1], colours[i][2]}));
    }
    // Read as a still picture, it is the first frame.
    Testing::Picture still;
    ASSERT_TRUE(Testing::Decode(out, still));
    EXPECT_EQ(still.At(0, 0), (std::array<int, 3>{255, 0, 0}));
}

TEST(AnimatedPngTest, FramesThatDoNotMatchOrCannotBeReadAreRefused) {
    Testing::TempFolder folder;
    const std::string small = (folder / "small.png").string(), large = (folder / "large.png").string();
    ASSERT_TRUE(Engine::PngWriter::WriteBottomUp(small, 2, 2, Solid(2, 2, 1, 2, 3)));
    ASSERT_TRUE(Engine::PngWriter::WriteBottomUp(large, 3, 2, Solid(3, 2, 1, 2, 3)));
    // Keeps the expected errors off the console; the capture still counts them, one for each of
    // the three refused calls.
    Engine::Log::SetStandardErrorEnabled(false);
    Engine::LogCapture log;
    EXPECT_FALSE(Engine::AnimatedPng::Assemble({small, large}, (folder / "a.png").string(), 1, 20));
    EXPECT_FALSE(
        Engine::AnimatedPng::Assemble({small, (folder / "missing.png").string()}, (folder / "b.png").string(), 1, 20));
    EXPECT_FALSE(Engine::AnimatedPng::Assemble({}, (folder / "c.png").string(), 1, 20));
    Engine::Log::SetStandardErrorEnabled(true);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 3u);
    EXPECT_TRUE(log.Contains("large.png differs"));
    EXPECT_TRUE(log.Contains("missing.png"));
    // A refused set of frames leaves no output file behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "a.png"));
}

}  // namespace
