#pragma once
// Draws the UI's draw list: screen layers over the finished scene in pixels, world layers (labels above
// characters) inside each camera's view. Bitmaps become textures once per id and again on a new version.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Render/GlProgram.h"
#include "engine/Render/GlVertexArray.h"
#include "engine/UI/UIDrawList.h"

namespace Engine {

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Initialize();
    void Release();

    // Into the bound framebuffer; the list's screen size maps onto the whole viewport.
    // Uploads the list's new and changed bitmaps; before the frame's first draw, because replacing a texture
    // that queued draws use makes a software renderer finish what it has so far first.
    void UploadTextures(const UIDrawList& list);
    void DrawScreenLayers(const UIDrawList& list, int width, int height);
    // With the camera's matrices, after the opaque scene; farthest layer first.
    void DrawWorldLayers(const UIDrawList& list, const Matrix4x4& view, const Matrix4x4& projection);
    // A plain quad and two textured ones (sides a power of two and not: a software renderer builds code for each
    // kind), in screen and in world space, as a frame draws them; the textures go again afterwards.
    void WarmUp(const Matrix4x4& view, const Matrix4x4& projection, int width, int height);
    int DrawCalls() const { return m_drawCalls; }
    void ResetDrawCalls() { m_drawCalls = 0; }

private:
    struct Texture {
        GLuint name = 0;
        std::uint64_t version = 0;
    };
    GLuint TextureFor(const Bitmap* bitmap);
    void DrawLayer(const UIDrawList& list, const UIDrawLayer& layer);

    GlProgram m_program;
    GlVertexArray m_vertexArray;
    GLuint m_white = 0;
    std::unordered_map<std::uint64_t, Texture> m_textures;
    std::vector<float> m_vertices;
    std::vector<const UIDrawLayer*> m_sorted;
    int m_drawCalls = 0;
};

}  // namespace Engine
