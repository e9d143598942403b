/*
 * Draws one bitmap over the rectangle, loading the named file on first use and remembering the
 * result, even a failed one, until another file is set.
 */
#include "engine/UI/RawImage.h"

#include "engine/Reflection/Registration.h"
#include "engine/Text/Bitmap.h"
#include "engine/UI/Sprite.h"

namespace Engine {

void RawImage::SetTextureFile(std::string file) {
    m_texture = std::move(file);
    // Dropped too, as a bitmap set in code would go on hiding the file.
    m_bitmap = nullptr;
    m_fromFile = nullptr;
    m_fileTried = false;
}

const Bitmap* RawImage::Texture() const {
    if (m_bitmap) return m_bitmap;
    if (!m_fileTried) {
        // Set whether or not the load succeeds, so a missing file is not tried again at each draw.
        m_fileTried = true;
        m_fromFile = m_texture.empty() ? nullptr : BitmapCache::Load(Sprite::FolderPath() + "/" + m_texture);
    }
    return m_fromFile;
}

void RawImage::Draw(const GraphicDrawContext& context, std::vector<UIQuad>& out) {
    const Bitmap* texture = Texture();
    if (!texture) return;  // nothing to show yet: a raw image without a picture draws nothing
    AppendQuad(context, context.rect, m_uvRect, DrawColor(context), texture, out);
}

}  // namespace Engine

ENGINE_REGISTER(Engine::RawImage) {
    type.Base<Engine::Graphic>();
    type.Field("m_texture", &Engine::RawImage::m_texture);
    type.Field("m_uvRect", &Engine::RawImage::m_uvRect);
}
