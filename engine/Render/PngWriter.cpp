/*
 * Checks a picture read from GL, flips it, drops its alpha and hands it to stb_image_write.
 */
#include "engine/Render/PngWriter.h"

#include <stb_image_write.h>

#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"

namespace Engine {

bool PngWriter::WriteBottomUp(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    const std::size_t w = width > 0 ? static_cast<std::size_t>(width) : 0u;
    const std::size_t h = height > 0 ? static_cast<std::size_t>(height) : 0u;
    // Negative sizes have become zero above, and the product is taken in size_t so that it does
    // not overflow int. A buffer larger than needed is accepted.
    if (w == 0 || h == 0 || rgba.size() < w * h * 4u) {
        LogTags::Render.Error("Screenshot: no picture to write to " + path);
        return false;
    }
    std::vector<std::uint8_t> rgb(w * h * 3u);
    for (std::size_t row = 0; row < h; ++row) {
        // With three rows, output row 0 reads source row 2 and row 2 reads row 0.
        const std::uint8_t* from = rgba.data() + (h - 1 - row) * w * 4u;
        std::uint8_t* to = rgb.data() + row * w * 3u;
        for (std::size_t x = 0; x < w; ++x) {
            to[x * 3 + 0] = from[x * 4 + 0];
            to[x * 3 + 1] = from[x * 4 + 1];
            to[x * 3 + 2] = from[x * 4 + 2];
        }
    }
    if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
        LogTags::Render.Error("Screenshot: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace Engine
