#pragma once
// Named pictures that rich text places inline with <sprite index=N> or <sprite name=X>: icons next to
// numbers, log-level marks. Each sprite is a whole image file or a part of one.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math/Rect.h"
#include "engine/Math/Vector.h"

namespace Engine {

class Bitmap;

struct TextSprite {
    std::string name;
    const Bitmap* texture = nullptr;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};  // u right, v down
    Vector2 pixelSize{0.0f, 0.0f};    // gives the aspect ratio; text scales sprites to its line
};

class SpriteSet {
public:
    // Adds the whole image at `path` (kept in the bitmap cache); false, logged, when it cannot be read.
    bool AddImage(std::string name, const std::string& path);
    void Add(TextSprite sprite);
    void Clear() { m_sprites.clear(); }

    const TextSprite* At(int index) const;
    const TextSprite* Find(std::string_view name) const;
    int IndexOf(std::string_view name) const;  // -1 when absent
    int Count() const { return static_cast<int>(m_sprites.size()); }
    const std::vector<TextSprite>& Sprites() const { return m_sprites; }

private:
    std::vector<TextSprite> m_sprites;
};

}  // namespace Engine
