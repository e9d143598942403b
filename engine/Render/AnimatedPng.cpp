/*
 * Joins separate PNG files into one animated PNG without decompressing any pixels. Each frame file
 * is cut into its chunks, and its compressed image data is copied under new chunk headers with
 * fresh checksums. The output is built in memory in the order the format needs: signature, header,
 * animation control, then a frame control and data per frame, then the end chunk. It is written
 * only after every frame has been accepted, so a bad frame leaves the target path untouched.
 */
#include "engine/Render/AnimatedPng.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"
#include "engine/Services/AtomicFile.h"

namespace Engine {

namespace {

constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};

// The standard CRC that PNG uses, taking one byte at a time through a table built on the first
// call. For a chunk of type IEND with no data it gives 0xAE426082.
std::uint32_t Crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char byte : bytes) c = table[(c ^ static_cast<std::uint8_t>(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// PNG numbers are big-endian: the bytes 00 00 01 02 read as 258. The caller must make sure that
// four bytes exist at `at`.
std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

void PutU32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void PutU16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value >> 8));
    out.push_back(static_cast<char>(value & 0xFF));
}

void PutChunk(std::string& out, std::string_view type, std::string_view data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    // Type and data are joined first because the checksum covers both, while the length counts the
    // data alone. A 13-byte header thus takes 4 + 4 + 13 + 4 = 25 bytes.
    std::string body(type);
    body += data;
    out += body;
    PutU32(out, Crc32(body));
}

// A PNG's header and its image data (every IDAT chunk's, in order).
struct Picture {
    std::string header;
    std::string data;
};

std::optional<Picture> ReadPicture(const std::string& path) {
    std::string error;
    const std::optional<std::string> file = ReadWholeFile(path, &error);
    ENGINE_FAIL_IF(!file, LogTags::Render, "Animated PNG: " + error, std::nullopt);
    // Only a view into `file`; the Picture copies what it keeps, so it can outlive this function.
    const std::string_view bytes = *file;
    ENGINE_FAIL_IF(bytes.substr(0, kSignature.size()) != kSignature, LogTags::Render,
                   "Animated PNG: " + path + " is not a PNG file", std::nullopt);
    Picture picture;
    // 12 bytes is the smallest chunk: length, type and checksum with no data.
    for (std::size_t at = kSignature.size(); at + 12 <= bytes.size();) {
        const std::uint32_t length = ReadU32(bytes, at);
        // Written as a subtraction so that a huge length cannot overflow; the loop condition keeps
        // it from going below zero. At offset 8 of a 100-byte file, at most 80 data bytes fit. A
        // chunk that is cut short ends the scan.
        if (length > bytes.size() - at - 12) break;
        const std::string_view type = bytes.substr(at + 4, 4);
        const std::string_view data = bytes.substr(at + 8, length);
        if (type == "IHDR") picture.header = data;
        if (type == "IDAT") picture.data += data;
        at += 12 + length;
    }
    ENGINE_FAIL_IF(picture.header.size() != 13 || picture.data.empty(), LogTags::Render,
                   "Animated PNG: " + path + " has no picture in it", std::nullopt);
    return picture;
}

}  // namespace

bool AnimatedPng::Assemble(const std::vector<std::string>& frames, const std::string& path, int delayNumerator,
                           int delayDenominator) {
    ENGINE_FAIL_IF(frames.empty(), LogTags::Render, "Animated PNG: no frames for " + path, false);
    std::string out(kSignature);
    std::string header;
    // Frame controls and fdAT chunks share one count, while the first frame's IDAT takes no
    // number. Three frames give fcTL 0, fcTL 1, fdAT 2, fcTL 3, fdAT 4.
    std::uint32_t sequence = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const std::optional<Picture> picture = ReadPicture(frames[i]);
        if (!picture) return false;
        if (i == 0) {
            // The first frame's header serves the whole animation, so each later one must match it
            // byte for byte.
            header = picture->header;
            PutChunk(out, "IHDR", header);
            std::string control;
            PutU32(control, static_cast<std::uint32_t>(frames.size()));
            PutU32(control, 0);  // loops forever
            PutChunk(out, "acTL", control);
        } else if (picture->header != header) {
            LogTags::Render.Error("Animated PNG: " + frames[i] + " differs in size or format from the first frame");
            return false;
        }
        std::string frame;
        PutU32(frame, sequence++);
        frame += header.substr(0, 8);  // width, height
        PutU32(frame, 0);              // x offset
        PutU32(frame, 0);              // y offset
        // The delay is a fraction of a second, so 1 and 10 mean 0.1 s. Both parts must fit in 16
        // bits.
        PutU16(frame, static_cast<std::uint16_t>(delayNumerator));
        PutU16(frame, static_cast<std::uint16_t>(delayDenominator));
        // Every frame covers the full picture, so it can simply overwrite the one before, with no
        // clearing or blending.
        frame.push_back('\0');  // dispose: none
        frame.push_back('\0');  // blend: source
        PutChunk(out, "fcTL", frame);
        if (i == 0) {
            // Kept as ordinary image data, so viewers that know nothing of animation show the
            // first frame.
            PutChunk(out, "IDAT", picture->data);
        } else {
            std::string data;
            PutU32(data, sequence++);
            data += picture->data;
            PutChunk(out, "fdAT", data);
        }
    }
    PutChunk(out, "IEND", {});
    std::string error;
    ENGINE_FAIL_IF(!WriteAtomically(path, out, &error), LogTags::Render, "Animated PNG: " + error, false);
    return true;
}

}  // namespace Engine
