#pragma once
// The sprites a label's rich text can show inline, as an asset: each entry names a PNG under
// assets/sprites (and optionally a part of it). In files:
//   {"type": "Engine::SpriteSetAsset", "fields": {"m_sprites": [{"name": "sword", "file": "sword.png"}]}}
// Index N in <sprite index=N> is the entry's position.
#include <string>
#include <vector>

#include "engine/Assets/Asset.h"
#include "engine/Math/Rect.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/Text/SpriteSet.h"

namespace Engine {

struct SpriteSetEntry {
    std::string name;
    std::string file;
    Rect rect;  // pixels, y downward; zero size for the whole image
};

class SpriteSetAsset final : public Asset {
    ENGINE_REFLECTABLE();

public:
    // The sprites, read on first use; an entry whose image cannot be read (logged) shows nothing but keeps
    // its place.
    const SpriteSet& Sprites() const;
    const std::vector<SpriteSetEntry>& Entries() const { return m_sprites; }
    void SetEntries(std::vector<SpriteSetEntry> entries);

private:
    std::vector<SpriteSetEntry> m_sprites;
    mutable SpriteSet m_set;
    mutable bool m_built = false;
};

}  // namespace Engine
