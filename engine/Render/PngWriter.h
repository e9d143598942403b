#pragma once
// Writes pictures read back from GL as PNG files.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class PngWriter {
public:
    // `rgba` holds `height` rows of `width` RGBA pixels, the bottom row first (as glReadPixels gives them).
    // The file is opaque RGB, top row first. False (and logged) when it cannot be written.
    static bool WriteBottomUp(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
};

}  // namespace Engine
