/*
 * Checks PngWriter by reading its output back with stb_image: row order, opacity and size, and
 * then the two ways a write can fail.
 */
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include "engine/Core/Log.h"
#include "engine/Render/PngWriter.h"
#include "support/TempFolder.h"

using namespace Engine;

namespace {

TEST(PngWriterTest, ARowsBottomUpPictureIsWrittenTopRowFirstAndOpaque) {
    Testing::TempFolder folder;
    // 2 x 3 pixels as GL reads them: the first row in memory is the bottom of the picture.
    std::vector<std::uint8_t> rgba;
    // Red tells the rows apart (0, 100, 200), green the columns (0, 200), and alpha is 0 so that
    // the opaque result cannot come from the input.
    for (int row = 0; row < 3; ++row) {
        for (int x = 0; x < 2; ++x) rgba.insert(rgba.end(), {std::uint8_t(row * 100), std::uint8_t(x * 200), 7, 0});
    }
    const std::string path = (folder / "shot.png").string();
    ASSERT_TRUE(PngWriter::WriteBottomUp(path, 2, 3, rgba));

    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 3);
    // The file itself has three channels; the fourth one in pixels is filled in by stb_image.
    EXPECT_EQ(channels, 3);
    EXPECT_EQ(pixels[0], 200) << "top-left is the last row GL gave";
    // With two pixels to a row, pixel 4 is row 2, column 0.
    EXPECT_EQ(pixels[4 * 4 + 0], 0) << "bottom-left is the first";
    EXPECT_EQ(pixels[4 + 1], 200);
    EXPECT_EQ(pixels[3], 255) << "opaque";
    stbi_image_free(pixels);
}

TEST(PngWriterTest, AFileThatCannotBeWrittenIsALoggedFailure) {
    Log::SetStandardErrorEnabled(false);
    LogCapture log;
    // 16 bytes cover 2 x 2 pixels, whereas 4 x 4 would need 64.
    const std::vector<std::uint8_t> rgba(4 * 4, 255);
    EXPECT_FALSE(PngWriter::WriteBottomUp("/nonexistent-folder/shot.png", 2, 2, rgba));
    EXPECT_FALSE(PngWriter::WriteBottomUp("/tmp/never.png", 4, 4, rgba)) << "fewer pixels than the size says";
    EXPECT_TRUE(log.Contains("/nonexistent-folder/shot.png"));
    Log::SetStandardErrorEnabled(true);
}

}  // namespace
