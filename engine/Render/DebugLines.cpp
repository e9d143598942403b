/*
 * Turns world-space segments into flat quads on the CPU and draws them all with one call. Draw
 * empties the vertex list, PushSegment appends six vertices of eight floats for each segment that
 * can be seen, and the list is then uploaded whole. The positions are already in clip space, so
 * the vertex shader only passes them on. Draw does nothing until Initialize has succeeded.
 */
#include "engine/Render/DebugLines.h"

#include "engine/Render/GlState.h"
#include "engine/Render/SceneShaders.h"

namespace Engine {

namespace {

constexpr VertexAttribute LineInputs[] = {{"aClip", 4}, {"aColor", 4}};

const char* const VertexSource = R"(
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = aClip;
}
)";

}  // namespace

bool DebugLines::Initialize() {
    if (m_program.IsValid()) return true;
    if (!m_program.Build("debug lines", {LineInputs}, VertexSource, SceneShaders::PlainColorFragmentSource))
        return false;
    m_vertexArray.AddBuffer(LineInputs);
    return true;
}

void DebugLines::Release() {
    m_vertexArray.Release();
    m_program.Release();
}

void DebugLines::PushSegment(const DebugDraw::Segment& segment, const Matrix4x4& viewProjection, Vector2 pixelsToClip) {
    Vector4 a = viewProjection * Vector4(segment.from, 1.0f);
    Vector4 b = viewProjection * Vector4(segment.to, 1.0f);
    // In front of the near plane, z + w is positive: a segment crossing it is cut there.
    const float inFrontA = a.z + a.w;
    const float inFrontB = b.z + b.w;
    if (inFrontA < 0.0f && inFrontB < 0.0f) return;
    // The end behind the plane moves to where z + w is zero. With -1 at a and 3 at b the factor is
    // 3 / 4, and 3 + (-1 - 3) * 0.75 = 0.
    if (inFrontA < 0.0f) a = b + (a - b) * (inFrontB / (inFrontB - inFrontA));
    else if (inFrontB < 0.0f) b = a + (b - a) * (inFrontA / (inFrontA - inFrontB));
    // The divisions by w below need it clearly above zero, which the cut alone does not ensure.
    if (a.w <= 1e-6f || b.w <= 1e-6f) return;

    // Divided by pixelsToClip, the direction is in pixels, so the width comes out the same on both
    // axes whatever the aspect ratio.
    const Vector2 along = (Vector2(b) / b.w - Vector2(a) / a.w) / pixelsToClip;
    const float length = glm::length(along);
    // Written as a negated comparison so that a NaN length is dropped too.
    if (!(length > 1e-4f)) return;  // seen end on
    const Vector2 side = Vector2(-along.y, along.x) / length * (WidthPixels * 0.5f) * pixelsToClip;
    // The offset is scaled by w because the perspective divide takes it out again, which keeps
    // both ends equally wide on screen.
    const Vector4 a0 = a + Vector4(side * a.w, 0.0f, 0.0f), a1 = a - Vector4(side * a.w, 0.0f, 0.0f);
    const Vector4 b0 = b + Vector4(side * b.w, 0.0f, 0.0f), b1 = b - Vector4(side * b.w, 0.0f, 0.0f);
    const Color& c = segment.color;
    for (const Vector4& p : {a0, a1, b0, b0, a1, b1}) {
        m_vertices.insert(m_vertices.end(), {p.x, p.y, p.z, p.w, c.r, c.g, c.b, c.a});
    }
}

bool DebugLines::Draw(std::span<const DebugDraw::Segment> segments, const Matrix4x4& viewProjection, int width,
                      int height) {
    if (!m_program.IsValid() || segments.empty() || width <= 0 || height <= 0) return false;
    m_vertices.clear();
    const Vector2 pixelsToClip(2.0f / static_cast<float>(width), 2.0f / static_cast<float>(height));
    for (const DebugDraw::Segment& segment : segments) PushSegment(segment, viewProjection, pixelsToClip);
    if (m_vertices.empty()) return false;

    m_vertexArray.Upload(0, m_vertices);
    GlState::DrawOver(GlState::DepthTest::Off, true);
    m_program.Use();
    m_vertexArray.Draw();
    // DrawOver turned depth writes off; left so, a later clear of the depth buffer would have no
    // effect.
    glDepthMask(GL_TRUE);
    return true;
}

}  // namespace Engine
