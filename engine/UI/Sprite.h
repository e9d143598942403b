#pragma once
// A picture for images: a PNG under assets/sprites (or a bitmap made in code), or a part of it, with an
// optional border for nine-slice drawing. In files:
//   {"type": "Engine::Sprite", "fields": {"m_texture": "circle.png", "m_border": [8, 8, 8, 8]}}
// The image is read on first use.
#include <string>

#include "engine/Assets/Asset.h"
#include "engine/Math/Rect.h"
#include "engine/Math/Vector.h"
#include "engine/Reflection/Reflectable.h"

namespace Engine {

class Bitmap;

class Sprite final : public Asset {
    ENGINE_REFLECTABLE();

public:
    Sprite() = default;
    // A sprite over a bitmap that outlives it; `pixelRect` of zero size means the whole bitmap.
    Sprite(const Bitmap& texture, Rect pixelRect = {});

    // Null (logged once) when the file cannot be read.
    const Bitmap* Texture() const;
    const std::string& TextureFile() const { return m_texture; }
    void SetTextureFile(std::string file);

    Rect PixelRect() const;  // in the bitmap, y downward from the top row
    Vector2 PixelSize() const { return PixelRect().size(); }
    Rect UV() const;  // the renderer's coordinates of PixelRect
    // Left, bottom, right, top, in pixels.
    Vector4 Border() const { return m_border; }
    void SetBorder(Vector4 border) { m_border = border; }
    float PixelsPerUnit() const { return m_pixelsPerUnit; }

    // Where sprite files are: <assets root>/sprites.
    static std::string FolderPath();

private:
    std::string m_texture;
    Rect m_rect;
    Vector4 m_border{0.0f};
    float m_pixelsPerUnit = 100.0f;
    mutable const Bitmap* m_bitmap = nullptr;
    mutable bool m_loaded = false;
};

}  // namespace Engine
