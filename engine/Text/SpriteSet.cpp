/*
 * Keeps sprites in the order they were added, so a sprite's index is its position in the list;
 * lookups return pointers into that list, which a later add or clear can leave dangling.
 */
#include "engine/Text/SpriteSet.h"

#include "engine/Text/Bitmap.h"

namespace Engine {

bool SpriteSet::AddImage(std::string name, const std::string& path) {
    const Bitmap* bitmap = BitmapCache::Load(path);
    if (!bitmap) return false;
    TextSprite sprite;
    sprite.name = std::move(name);
    sprite.texture = bitmap;
    sprite.pixelSize = {static_cast<float>(bitmap->Width()), static_cast<float>(bitmap->Height())};
    m_sprites.push_back(std::move(sprite));
    return true;
}

void SpriteSet::Add(TextSprite sprite) { m_sprites.push_back(std::move(sprite)); }

const TextSprite* SpriteSet::At(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return &m_sprites[static_cast<std::size_t>(index)];
}

const TextSprite* SpriteSet::Find(std::string_view name) const {
    const int index = IndexOf(name);
    return index < 0 ? nullptr : &m_sprites[static_cast<std::size_t>(index)];
}

// A linear scan: among sprites of the same name the first one added is found, and the others stay
// reachable by index.
int SpriteSet::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < m_sprites.size(); ++i) {
        if (m_sprites[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace Engine
