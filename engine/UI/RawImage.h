#pragma once
// A rectangle showing a bitmap as it is (a picture file under assets/sprites, or one made in code, such
// as a camera's offscreen picture), or a part of it given in texture coordinates.
#include <string>

#include "engine/UI/Graphic.h"

namespace Engine {

class Bitmap;

class RawImage final : public Graphic {
    ENGINE_REFLECTABLE();

public:
    // The bitmap drawn: the one set in code, else the file's (null while neither is there).
    const Bitmap* Texture() const;
    void SetTexture(const Bitmap* texture) { m_bitmap = texture; }
    const std::string& TextureFile() const { return m_texture; }
    void SetTextureFile(std::string file);
    Rect UVRect() const { return m_uvRect; }
    void SetUVRect(Rect rect) { m_uvRect = rect; }

    void Draw(const GraphicDrawContext& context, std::vector<UIQuad>& out) override;

private:
    std::string m_texture;
    Rect m_uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    const Bitmap* m_bitmap = nullptr;
    mutable const Bitmap* m_fromFile = nullptr;
    mutable bool m_fileTried = false;
};

}  // namespace Engine
