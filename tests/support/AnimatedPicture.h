/*
 * Walks the chunks of an animated PNG once, collecting each frame's compressed data and delay, and
 * then wraps the data of each frame in a new signature, header and end chunk. The first failed
 * check sets the problem text and returns early, with no frames built.
 */
#pragma once
// Reads an animated PNG back into its frames, each a plain PNG file of its own, checking on the way what a
// viewer relies on: every chunk's CRC, the frame count, the sequence numbers and the frames' delays.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Testing {

struct AnimatedPicture {
    std::vector<std::string> frames;  // standalone PNG files
    std::vector<double> delays;       // seconds each frame is shown
    std::uint32_t plays = 1;          // 0: forever
    std::string problem;              // empty when the file is sound
};

inline AnimatedPicture ReadAnimatedPng(std::string_view bytes) {
    AnimatedPicture result;
    // Big-endian read without a bounds check of its own. The bytes are taken as unsigned so that
    // values from 0x80 up are not sign-extended.
    const auto u32 = [&](std::size_t at) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    };
    const auto crc = [](std::string_view data) {
        std::uint32_t c = 0xFFFFFFFFu;
        for (const char byte : data) {
            c ^= static_cast<std::uint8_t>(byte);
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        return c ^ 0xFFFFFFFFu;
    };
    // The length field counts the data alone, while the CRC covers the type and the data.
    const auto chunk = [&](std::string_view type, std::string_view data) {
        std::string out;
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((data.size() >> shift) & 0xFF));
        std::string body = std::string(type) + std::string(data);
        out += body;
        const std::uint32_t c = crc(body);
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((c >> shift) & 0xFF));
        return out;
    };
    const std::string_view signature{"\x89PNG\r\n\x1a\n", 8};
    if (bytes.substr(0, 8) != signature) return result.problem = "no PNG signature", result;
    std::string header;
    std::uint32_t declared = 0, expectedSequence = 0;
    std::string* current = nullptr;
    std::vector<std::string> data;
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        const std::uint32_t length = u32(at);
        // The 12 bytes are the length, type and CRC around the data. The loop condition guarantees
        // they are there, so the subtraction cannot wrap.
        if (length > bytes.size() - at - 12) return result.problem = "a chunk runs past the end", result;
        const std::string_view type = bytes.substr(at + 4, 4);
        const std::string_view body = bytes.substr(at + 8, length);
        if (crc(bytes.substr(at + 4, 4 + length)) != u32(at + 8 + length))
            return result.problem = "bad CRC in " + std::string(type), result;
        if (type == "IHDR") header = body;
        if (type == "acTL") {
            declared = u32(at + 8);
            result.plays = u32(at + 12);
        }
        if (type == "fcTL" || type == "fdAT") {
            // Both chunk types share one count from 0: two frame controls followed by the second
            // frame's data carry 0, 1 and 2.
            if (u32(at + 8) != expectedSequence++) return result.problem = "sequence numbers out of order", result;
        }
        if (type == "fcTL") {
            const auto* d = reinterpret_cast<const unsigned char*>(body.data());
            const int numerator = (d[20] << 8) | d[21];
            const int denominator = (d[22] << 8) | d[23];
            // A zero denominator stands for 100, so 5 over 0 gives 0.05 s.
            result.delays.push_back(static_cast<double>(numerator) / (denominator == 0 ? 100 : denominator));
            data.emplace_back();
            // Taken anew for each frame, because growing the vector may move the strings.
            current = &data.back();
        }
        // Image data ahead of the first fcTL belongs to no frame and is skipped.
        if (type == "IDAT" && current) *current += body;
        // The first 4 bytes are the sequence number, which a plain IDAT does not have.
        if (type == "fdAT" && current) *current += body.substr(4);
        at += 12 + length;
    }
    // A PNG with neither acTL nor fcTL passes as 0 against 0 and yields no frames.
    if (declared != data.size()) return result.problem = "acTL counts a different number of frames", result;
    for (const std::string& frame : data) {
        // Each frame gets the whole picture's header; the size and offset in its fcTL are not
        // read, so frames must cover the full picture.
        result.frames.push_back(std::string(signature) + chunk("IHDR", header) + chunk("IDAT", frame) +
                                chunk("IEND", {}));
    }
    return result;
}

}  // namespace Testing
