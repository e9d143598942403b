/*
 * Turns RIFF/WAVE bytes into float samples and back. Read loads the whole file and hands it to
 * Parse, which walks the chunk list, remembers the format fields and a view of the sample bytes,
 * and only then checks and converts them, so the format and data chunks may come in either order.
 * Write builds a complete 16-bit PCM image in memory, with a fixed 44-byte header, before passing
 * it on to be stored. The little-endian helpers work byte by byte, so neither direction depends on
 * the machine's byte order.
 */
#include "engine/Audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/Services/AtomicFile.h"

namespace Engine {

namespace {

// Does no bounds check: the caller must know that four bytes exist at `at`. The top byte is
// widened to unsigned before its shift, because a value of 128 or more shifted by 24 would not fit
// in an int.
std::uint32_t U32(std::string_view bytes, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t U16(std::string_view bytes, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

void PutU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutU16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;

}  // namespace

std::optional<AudioClip> WavFile::Parse(std::string_view bytes, std::string& error) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    bool haveFormat = false;
    std::string_view data;
    bool haveData = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view tag = bytes.substr(at, 4);
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition guarantees body <= bytes.size(), so this subtraction cannot wrap,
        // whereas body + size could overflow where size_t is 32 bits.
        if (size > bytes.size() - body) {
            error = "the '" + std::string(tag) + "' chunk runs past the end of the file";
            return std::nullopt;
        }
        if (tag == "fmt ") {
            if (size < 16) {
                error = "the format chunk is too short";
                return std::nullopt;
            }
            format = U16(bytes, body);
            channels = U16(bytes, body + 2);
            rate = U32(bytes, body + 4);
            bits = U16(bytes, body + 14);
            // An extensible header keeps the real format code in the first two bytes of its
            // sub-format GUID, at offset 24, so 26 bytes must be present.
            if (format == kExtensible && size >= 26) format = U16(bytes, body + 24);
            haveFormat = true;
        } else if (tag == "data") {
            data = bytes.substr(body, size);
            haveData = true;
        }
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    if (!haveFormat || !haveData) {
        error = haveFormat ? "no data chunk" : "no format chunk";
        return std::nullopt;
    }
    const bool pcm16 = format == kPcm && bits == 16;
    const bool float32 = format == kFloat && bits == 32;
    if (!pcm16 && !float32) {
        error = "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) +
                " bits (16-bit PCM or 32-bit float only)";
        return std::nullopt;
    }
    if (channels != 1 && channels != 2) {
        error = std::to_string(channels) + " channels (mono or stereo only)";
        return std::nullopt;
    }
    if (rate < 8000 || rate > 192000) {
        error = "sample rate " + std::to_string(rate) + " out of range";
        return std::nullopt;
    }
    AudioClip clip;
    clip.sampleRate = static_cast<int>(rate);
    clip.channels = channels;
    const std::size_t width = bits / 8;
    // Rounds down to whole frames: 11 bytes of 16-bit stereo give 5 samples, then 2 frames, so 4
    // samples are kept. The checks above leave width at 2 or 4 and channels at 1 or 2, so neither
    // division is by zero.
    const std::size_t count = data.size() / width / channels * channels;
    clip.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (pcm16) {
            clip.samples[i] = static_cast<float>(static_cast<std::int16_t>(U16(data, i * 2))) / 32768.0f;
        } else {
            const std::uint32_t raw = U32(data, i * 4);
            float value = 0.0f;
            std::memcpy(&value, &raw, sizeof value);
            clip.samples[i] = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
        }
    }
    return clip;
}

std::optional<AudioClip> WavFile::Read(const std::string& path, std::string& error) {
    std::string readError;
    const std::optional<std::string> bytes = ReadWholeFile(path, &readError);
    if (!bytes) {
        error = readError;
        return std::nullopt;
    }
    return Parse(*bytes, error);
}

bool WavFile::Write(const std::string& path, const AudioClip& clip) {
    const auto channels = static_cast<std::uint16_t>(clip.channels);
    const auto dataSize = static_cast<std::uint32_t>(clip.samples.size() * 2);
    std::string out;
    out.reserve(44 + dataSize);
    out += "RIFF";
    // The RIFF size leaves out the 8 bytes of the tag and the size itself: 44 header bytes less 8
    // is 36.
    PutU32(out, 36 + dataSize);
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, kPcm);
    PutU16(out, channels);
    PutU32(out, static_cast<std::uint32_t>(clip.sampleRate));
    PutU32(out, static_cast<std::uint32_t>(clip.sampleRate) * channels * 2);
    PutU16(out, static_cast<std::uint16_t>(channels * 2));
    PutU16(out, 16);
    out += "data";
    PutU32(out, dataSize);
    for (const float sample : clip.samples) {
        const float clamped = std::clamp(sample, -1.0f, 1.0f);
        // Scaling by 32767 keeps +1.0 inside the int16 range; Parse divides by 32768, so full
        // scale reads back as about 0.99997.
        PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0f))));
    }
    return WriteAtomically(path, out);
}

}  // namespace Engine
