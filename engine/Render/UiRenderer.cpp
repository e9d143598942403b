/*
 * Draws a UI draw list as textured, tinted quads through one program and one vertex buffer. Both
 * layer passes set their matrix and state, then hand each layer to DrawLayer, which batches
 * neighbouring quads and asks TextureFor for their texture. Textures are cached by bitmap id, so
 * UploadTextures before a frame leaves the passes nothing to upload unless a bitmap changes in
 * between. A valid program stands for being initialized: without it the passes, the upload and
 * Release do nothing.
 */
#include "engine/Render/UiRenderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Render/GlState.h"
#include "engine/Text/Bitmap.h"

namespace Engine {

namespace {

constexpr VertexAttribute UiInputs[] = {{"aPosition", 3}, {"aUv", 2}, {"aColor", 4}};

const char* const Vertex = R"(
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const Fragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Appends nine floats in the order of UiInputs; the two must change together, or the attributes
// read each other's data.
void PushVertex(std::vector<float>& out, const UIQuad& quad, int corner) {
    const Vector3& p = quad.corners[static_cast<std::size_t>(corner)];
    const Vector2& uv = quad.uvs[static_cast<std::size_t>(corner)];
    out.insert(out.end(), {p.x, p.y, p.z, uv.x, uv.y, quad.color.r, quad.color.g, quad.color.b, quad.color.a});
}

}  // namespace

UiRenderer::~UiRenderer() { Release(); }

bool UiRenderer::Initialize() {
    if (m_program.IsValid()) return true;
    if (!m_program.Build("ui", {UiInputs}, Vertex, Fragment)) return false;
    m_vertexArray.AddBuffer(UiInputs);

    // Opaque white leaves the vertex colour unchanged when the shader multiplies, so untextured
    // quads need no shader of their own.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

void UiRenderer::Release() {
    // The textures are made only after the program is built, so without a program there are none
    // to delete. This also makes a second call, such as the destructor's, harmless.
    if (!m_program.IsValid()) return;
    for (auto& entry : m_textures) glDeleteTextures(1, &entry.second.name);
    m_textures.clear();
    glDeleteTextures(1, &m_white);
    m_white = 0;
    m_vertexArray.Release();
    m_program.Release();
}

// Returns the texture for a bitmap, creating it on first sight of the id and refilling it when the
// version differs. A null or empty bitmap gets the white texture. Any upload leaves GL_TEXTURE_2D
// bound to the result, but a cache hit binds nothing, so callers bind the name themselves.
GLuint UiRenderer::TextureFor(const Bitmap* bitmap) {
    if (!bitmap || bitmap->Width() <= 0 || bitmap->Height() <= 0) return m_white;
    // A new id gets an entry with name 0, which marks it as not yet created.
    Texture& texture = m_textures[bitmap->Id()];
    if (texture.name && texture.version == bitmap->Version()) return texture.name;
    if (!texture.name) {
        glGenTextures(1, &texture.name);
        glBindTexture(GL_TEXTURE_2D, texture.name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, texture.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The storage is specified anew each time, so a new version may also have another size.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bitmap->Width(), bitmap->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 bitmap->Pixels());
    texture.version = bitmap->Version();
    return texture.name;
}

void UiRenderer::UploadTextures(const UIDrawList& list) {
    if (!m_program.IsValid()) return;
    // Starting at null also skips leading untextured quads, which have nothing to upload.
    const Bitmap* previous = nullptr;
    for (const UIQuad& quad : list.quads) {
        if (quad.texture == previous) continue;  // runs of quads share a texture
        previous = quad.texture;
        TextureFor(quad.texture);
    }
}

// Sends a small list through the same upload and draw paths as a real frame. Each of the two
// layers has three quads with different textures, so nothing batches and the draw-call counter
// rises by 6.
void UiRenderer::WarmUp(const Matrix4x4& view, const Matrix4x4& projection, int width, int height) {
    if (!m_program.IsValid()) return;
    const Bitmap square(2, 2), uneven(3, 3);
    UIDrawList list;
    list.screenWidth = width;
    list.screenHeight = height;
    for (const UISpace space : {UISpace::Screen, UISpace::World}) {
        UIDrawLayer layer;
        layer.space = space;
        layer.firstQuad = list.quads.size();
        for (const Bitmap* texture : {static_cast<const Bitmap*>(nullptr), &square, &uneven}) {
            UIQuad quad;
            const float size = space == UISpace::Screen ? 64.0f : 0.5f;
            // The world quads sit at z = -5 in world space, so whether they land in the picture
            // depends on the view passed in.
            const Vector3 origin = space == UISpace::Screen ? Vector3(0.0f) : Vector3(0.0f, 0.0f, -5.0f);
            quad.corners = {origin, origin + Vector3(0.0f, size, 0.0f), origin + Vector3(size, size, 0.0f),
                            origin + Vector3(size, 0.0f, 0.0f)};
            quad.uvs = {Vector2(0.0f, 1.0f), Vector2(0.0f, 0.0f), Vector2(1.0f, 0.0f), Vector2(1.0f, 1.0f)};
            quad.color = Color::White();
            quad.texture = texture;
            list.quads.push_back(quad);
        }
        layer.quadCount = list.quads.size() - layer.firstQuad;
        list.layers.push_back(layer);
    }
    UploadTextures(list);
    DrawWorldLayers(list, view, projection);
    DrawScreenLayers(list, width, height);
    // The two bitmaps die with this call, so their cache entries would never be used again.
    for (const Bitmap* bitmap : {&square, &uneven}) {
        const auto it = m_textures.find(bitmap->Id());
        if (it == m_textures.end()) continue;
        glDeleteTextures(1, &it->second.name);
        m_textures.erase(it);
    }
}

// Draws the layer's quads in list order, starting a new draw wherever the texture changes.
// Textures A A B A make three draws, not two: joining the last A with the first ones would change
// which quad blends over which. The caller has the program, the blend state and texture unit 0 set
// up.
void UiRenderer::DrawLayer(const UIDrawList& list, const UIDrawLayer& layer) {
    // Cuts off a layer that claims more quads than the list holds.
    const std::size_t end = std::min(layer.firstQuad + layer.quadCount, list.quads.size());
    std::size_t i = layer.firstQuad;
    while (i < end) {
        // A run of quads with the same texture is one draw.
        const Bitmap* texture = list.quads[i].texture;
        m_vertices.clear();
        for (; i < end && list.quads[i].texture == texture; ++i) {
            const UIQuad& quad = list.quads[i];
            // Splits the quad along the diagonal from corner 0 to corner 2, which expects the
            // corners in order around its edge.
            for (int corner : {0, 1, 2, 0, 2, 3}) PushVertex(m_vertices, quad, corner);
        }
        m_vertexArray.Upload(0, m_vertices);
        // Uploads here if UploadTextures has not seen this bitmap or version.
        glBindTexture(GL_TEXTURE_2D, TextureFor(texture));
        m_vertexArray.Draw();
        ++m_drawCalls;
    }
}

void UiRenderer::DrawScreenLayers(const UIDrawList& list, int width, int height) {
    if (!m_program.IsValid() || list.layers.empty()) return;
    // The list's own size sets the units and the viewport the pixels: a 1080 x 1920 list in a 540
    // x 960 framebuffer is drawn at half size. A size of zero or less falls back to the
    // framebuffer's.
    const float w = static_cast<float>(list.screenWidth > 0 ? list.screenWidth : width);
    const float h = static_cast<float>(list.screenHeight > 0 ? list.screenHeight : height);
    glViewport(0, 0, width, height);
    GlState::DrawOver(GlState::DepthTest::Off, true);
    m_program.Use();
    // Puts the origin at the bottom left with y upward.
    m_program.Set("uViewProjection", glm::ortho(0.0f, w, 0.0f, h, -1.0f, 1.0f));
    m_program.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    for (const UIDrawLayer& layer : list.layers) {
        if (layer.space == UISpace::Screen) DrawLayer(list, layer);
    }
    glBindVertexArray(0);
    // A depth clear obeys the depth mask, so writes have to be on again before the next frame
    // clears.
    glDepthMask(GL_TRUE);
}

// Leaves the viewport as the caller set it, so the labels land in that camera's part of the
// picture.
void UiRenderer::DrawWorldLayers(const UIDrawList& list, const Matrix4x4& view, const Matrix4x4& projection) {
    if (!m_program.IsValid()) return;
    // Holds pointers into list.layers, good only while that list stays unchanged; they are rebuilt
    // on each call.
    m_sorted.clear();
    for (const UIDrawLayer& layer : list.layers) {
        if (layer.space == UISpace::World) m_sorted.push_back(&layer);
    }
    if (m_sorted.empty()) return;
    auto depth = [&view](const UIDrawLayer* layer) { return (view * Vector4(layer->worldCenter, 1.0f)).z; };
    // Camera space looks down -z: the most negative z is the farthest.
    std::stable_sort(m_sorted.begin(), m_sorted.end(),
                     [&](const UIDrawLayer* a, const UIDrawLayer* b) { return depth(a) < depth(b); });
    GlState::DrawOver(GlState::DepthTest::LessOrEqual, true);
    m_program.Use();
    m_program.Set("uViewProjection", projection * view);
    m_program.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    for (const UIDrawLayer* layer : m_sorted) DrawLayer(list, *layer);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace Engine
