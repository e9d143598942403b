/*
 * Finds a sprite's bitmap and turns its pixel rectangle into texture coordinates. Texture() loads
 * the file on demand and keeps the result. PixelRect() needs it only when no part is set, while
 * UV() needs it for the size to divide by.
 */
#include "engine/UI/Sprite.h"

#include "engine/Assets/AssetDatabase.h"
#include "engine/Reflection/Registration.h"
#include "engine/Text/Bitmap.h"

namespace Engine {

Sprite::Sprite(const Bitmap& texture, Rect pixelRect) : m_rect(pixelRect), m_bitmap(&texture), m_loaded(true) {}

std::string Sprite::FolderPath() { return AssetDatabase::Root() + "/sprites"; }

void Sprite::SetTextureFile(std::string file) {
    m_texture = std::move(file);
    m_loaded = false;
    m_bitmap = nullptr;
}

const Bitmap* Sprite::Texture() const {
    // A failed load is kept as null as well, so the file is not tried again until SetTextureFile
    // clears the flag.
    if (!m_loaded) {
        m_loaded = true;
        m_bitmap = m_texture.empty() ? nullptr : BitmapCache::Load(FolderPath() + "/" + m_texture);
    }
    return m_bitmap;
}

Rect Sprite::PixelRect() const {
    if (m_rect.width > 0.0f && m_rect.height > 0.0f) return m_rect;
    const Bitmap* bitmap = Texture();
    return bitmap ? Rect{0.0f, 0.0f, static_cast<float>(bitmap->Width()), static_cast<float>(bitmap->Height())}
                  : Rect{};
}

Rect Sprite::UV() const {
    const Bitmap* bitmap = Texture();
    if (!bitmap || bitmap->Width() == 0 || bitmap->Height() == 0) return Rect{0.0f, 0.0f, 1.0f, 1.0f};
    const Rect r = PixelRect();
    const float w = static_cast<float>(bitmap->Width());
    const float h = static_cast<float>(bitmap->Height());
    // A 32x32 part at (64, 0) of a 128x64 bitmap gives (0.5, 0, 0.25, 0.5).
    return Rect{r.x / w, r.y / h, r.width / w, r.height / h};
}

}  // namespace Engine

ENGINE_REGISTER(Engine::Sprite) {
    type.Field("m_texture", &Engine::Sprite::m_texture);
    type.Field("m_rect", &Engine::Sprite::m_rect);
    type.Field("m_border", &Engine::Sprite::m_border);
    type.Field("m_pixelsPerUnit", &Engine::Sprite::m_pixelsPerUnit);
}
