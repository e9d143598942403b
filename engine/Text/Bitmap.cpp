/*
 * Keeps images in main memory as flat RGBA bytes, decodes them from files through stb_image and
 * shares loaded ones by path. Reading, writing and resizing address a pixel as (y * width + x) *
 * 4, so the byte vector and both dimensions must change together. Resizing raises the version
 * itself; code that sets pixels one by one calls MarkChanged afterwards so the renderer uploads
 * again.
 */
#include "engine/Text/Bitmap.h"

#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <unordered_map>

#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"
#include "engine/Core/Runtime.h"

namespace Engine {

namespace {
// process-wide: ids are unique for the process, so the renderer never takes one bitmap's texture for another's
std::atomic<std::uint64_t> g_nextBitmapId{1};

struct LoadedBitmaps final : RuntimeService {
    std::unordered_map<std::string, std::unique_ptr<Bitmap>> byPath;
};

// The map is a service of the current runtime, so a different current runtime means a different
// set of cached bitmaps.
std::unordered_map<std::string, std::unique_ptr<Bitmap>>& Cache() {
    return Runtime::Current().Service<LoadedBitmaps>().byPath;
}
}  // namespace

// The pixel vector is sized from the already clamped members, which works because they are
// declared before it. A 2 by 3 bitmap gets 24 zero bytes.
Bitmap::Bitmap(int width, int height)
    : m_width(std::max(0, width)),
      m_height(std::max(0, height)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4u, 0),
      m_id(g_nextBitmapId++) {}

std::unique_ptr<Bitmap> Bitmap::LoadFile(const std::string& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 makes stb_image deliver four channels whatever the file holds, which the byte
    // count of the copy below relies on.
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) {
        const char* reason = stbi_failure_reason();
        LogTags::Text.Error("Cannot read image " + path + ": " + (reason ? reason : "unknown error"));
        return nullptr;
    }
    auto bitmap = std::make_unique<Bitmap>(width, height);
    std::copy(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u,
              bitmap->m_pixels.begin());
    stbi_image_free(data);
    return bitmap;
}

std::uint32_t Bitmap::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    // With width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4u;
    return static_cast<std::uint32_t>(m_pixels[at]) | (static_cast<std::uint32_t>(m_pixels[at + 1]) << 8) |
           (static_cast<std::uint32_t>(m_pixels[at + 2]) << 16) | (static_cast<std::uint32_t>(m_pixels[at + 3]) << 24);
}

void Bitmap::SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4u;
    m_pixels[at] = r;
    m_pixels[at + 1] = g;
    m_pixels[at + 2] = b;
    m_pixels[at + 3] = a;
}

void Bitmap::Resize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u, 0);
    const int rows = std::min(height, m_height);
    // Rows are copied one at a time because the strides differ: going from 4x4 to 2x8 copies 4
    // rows of 8 bytes, read 16 bytes apart and written 8 apart.
    const std::size_t rowBytes = static_cast<std::size_t>(std::min(width, m_width)) * 4u;
    for (int y = 0; y < rows; ++y) {
        std::copy_n(m_pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) *
                                                                   static_cast<std::size_t>(m_width) * 4u),
                    rowBytes,
                    pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) *
                                                                 static_cast<std::size_t>(width) * 4u));
    }
    m_pixels = std::move(pixels);
    m_width = width;
    m_height = height;
    MarkChanged();
}

const Bitmap* BitmapCache::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    std::unique_ptr<Bitmap> bitmap = Bitmap::LoadFile(path);
    // A failure is remembered too, so a missing file is reported once.
    const Bitmap* result = bitmap.get();
    // The map owns the bitmap through a pointer, so the address returned stays valid when later
    // loads rehash the map.
    cache.emplace(path, std::move(bitmap));
    return result;
}

void BitmapCache::Clear() { Cache().clear(); }

}  // namespace Engine
