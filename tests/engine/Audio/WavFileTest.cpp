/*
 * Builds small WAV files in memory and checks what the parser makes of them. U16 and U32 write the
 * numbers, Wav joins them into a whole file, and the cases hand the bytes to WavFile::Parse.
 * Readable files must give scaled float samples; the others must give no result and a reason.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/Audio/WavFile.h"

using namespace Engine;

namespace {

// Lowest byte first, as RIFF stores numbers: 0x3F000000 becomes 00 00 00 3F.
std::string U32(std::uint32_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
            static_cast<char>(v >> 24)};
}
std::string U16(std::uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// `dataSize` is written as given, apart from the real length of `data`, so a case can announce 200
// bytes and supply two.
std::string Wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                const std::string& data, std::uint32_t dataSize) {
    std::string fmt = U16(format) + U16(channels) + U32(rate) + U32(rate * channels * bits / 8) +
                      U16(static_cast<std::uint16_t>(channels * bits / 8)) + U16(bits);
    // The chunk of odd size 3 is followed by a pad byte; a reader that did not skip it would miss
    // "data" by one.
    return "RIFF" + U32(0) + "WAVE" + "fmt " + U32(16) + fmt + "LIST" + U32(3) + "abc" + std::string(1, '\0') + "data" +
           U32(dataSize) + data;
}

TEST(WavFileTest, ReadsPcmAndFloatMonoAndStereoAfterOtherChunks) {
    std::string error;
    // As signed 16-bit values over 32768, 0x4000 is 16384, so 0.5, and 0xC000 is -16384, so -0.5.
    const auto pcm = WavFile::Parse(Wav(1, 2, 22050, 16, U16(0x4000) + U16(0xC000), 4), error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_EQ(pcm->sampleRate, 22050);
    ASSERT_EQ(pcm->Frames(), 1u);
    EXPECT_FLOAT_EQ(pcm->samples[0], 0.5f);
    EXPECT_FLOAT_EQ(pcm->samples[1], -0.5f);

    const auto floats = WavFile::Parse(Wav(3, 1, 48000, 32, U32(0x3F000000) + U32(0x7FC00000), 8), error);
    ASSERT_TRUE(floats) << error;
    ASSERT_EQ(floats->Frames(), 2u);
    EXPECT_FLOAT_EQ(floats->samples[0], 0.5f);
    EXPECT_FLOAT_EQ(floats->samples[1], 0.0f);  // a NaN is silence, never noise
}

TEST(WavFileTest, RefusesWhatItCannotReadWithTheReason) {
    const struct {
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"", "not a RIFF/WAVE"},
        {"RIFF" + U32(4) + "AVI ", "not a RIFF/WAVE"},
        {Wav(1, 1, 22050, 16, U16(1), 200), "runs past the end"},
        {Wav(1, 1, 22050, 8, "ab", 2), "unsupported sample format"},
        {Wav(1, 6, 22050, 16, U16(1), 2), "channels"},
        {Wav(1, 1, 5, 16, U16(1), 2), "sample rate"},
        {"RIFF" + U32(4) + "WAVE" + "data" + U32(0), "no format chunk"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(WavFile::Parse(c.bytes, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
