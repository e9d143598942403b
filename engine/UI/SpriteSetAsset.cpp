/*
 * Turns the entry list into the sprite set that text draws from. Sprites() builds the set when
 * first asked and returns the same object afterwards. SetEntries only marks it stale, so the next
 * call to Sprites() rebuilds it in place, under references handed out earlier.
 */
#include "engine/UI/SpriteSetAsset.h"

#include "engine/Reflection/Registration.h"
#include "engine/Text/Bitmap.h"
#include "engine/UI/Sprite.h"

namespace Engine {

void SpriteSetAsset::SetEntries(std::vector<SpriteSetEntry> entries) {
    m_sprites = std::move(entries);
    m_built = false;
}

const SpriteSet& SpriteSetAsset::Sprites() const {
    if (m_built) return m_set;
    m_built = true;
    m_set.Clear();
    for (const SpriteSetEntry& entry : m_sprites) {
        const Bitmap* bitmap = BitmapCache::Load(Sprite::FolderPath() + "/" + entry.file);
        TextSprite sprite;
        sprite.name = entry.name;
        if (!bitmap || bitmap->Width() == 0 || bitmap->Height() == 0) {
            // Kept as an empty square so that the indices of the others stay.
            sprite.pixelSize = {1.0f, 1.0f};
            // Every entry adds one sprite, readable or not, which keeps set positions equal to
            // entry positions.
            m_set.Add(std::move(sprite));
            continue;
        }
        sprite.texture = bitmap;
        const float w = static_cast<float>(bitmap->Width());
        const float h = static_cast<float>(bitmap->Height());
        const Rect part = entry.rect.width > 0.0f && entry.rect.height > 0.0f ? entry.rect : Rect{0.0f, 0.0f, w, h};
        // A 16x16 part at (16, 0) of a 64x32 image gives (0.25, 0, 0.25, 0.5).
        sprite.uv = Rect{part.x / w, part.y / h, part.width / w, part.height / h};
        sprite.pixelSize = part.size();
        m_set.Add(std::move(sprite));
    }
    return m_set;
}

}  // namespace Engine

ENGINE_REGISTER(Engine::SpriteSetEntry) {
    type.Field("name", &Engine::SpriteSetEntry::name);
    type.Field("file", &Engine::SpriteSetEntry::file);
    type.Field("rect", &Engine::SpriteSetEntry::rect);
}

ENGINE_REGISTER(Engine::SpriteSetAsset) { type.Field("m_sprites", &Engine::SpriteSetAsset::m_sprites); }
