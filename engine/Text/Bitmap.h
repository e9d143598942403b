#pragma once
// A CPU image the renderer uploads as a texture: RGBA, 8 bits a channel, straight alpha, rows top to bottom
// (the first row in memory is the top of the picture). Sprites, raw images and the glyph atlas are bitmaps.
// The renderer keys its textures by Id() and uploads again when Version() changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Bitmap {
public:
    Bitmap(int width, int height);  // transparent black
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // A PNG (or another format stb_image reads) as RGBA; null and an error naming the file when unreadable.
    static std::unique_ptr<Bitmap> LoadFile(const std::string& path);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::uint8_t* Pixels() const { return m_pixels.data(); }
    std::uint8_t* MutablePixels() { return m_pixels.data(); }

    // The four channels of one pixel; x to the right, y downward from the top row.
    std::uint32_t PixelAt(int x, int y) const;  // 0xAABBGGRR, as the bytes lie in memory
    void SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

    // Keeps the top-left part of the old pixels; new area is transparent.
    void Resize(int width, int height);

    std::uint64_t Id() const { return m_id; }
    std::uint64_t Version() const { return m_version; }
    void MarkChanged() { ++m_version; }

private:
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels;
    std::uint64_t m_id;
    std::uint64_t m_version = 1;
};

// Bitmaps loaded from files live for the whole program and are shared by path.
class BitmapCache {
public:
    static const Bitmap* Load(const std::string& path);
    static void Clear();  // tests; pointers handed out before are dangling afterwards
};

}  // namespace Engine
