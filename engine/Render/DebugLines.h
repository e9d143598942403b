#pragma once
// The debug shapes' segments drawn over a camera's picture. A core GL context draws lines one pixel wide
// only, which a phone-sized picture hardly shows, so each segment becomes a quad a few pixels wide, spanned in
// screen space. No depth test: like an editor's gizmos, a shape inside a body or behind the ground still shows.
#include <epoxy/gl.h>

#include <span>
#include <vector>

#include "engine/Graphics/DebugDraw.h"
#include "engine/Math/Vector.h"
#include "engine/Render/GlProgram.h"
#include "engine/Render/GlVertexArray.h"

namespace Engine {

class DebugLines {
public:
    static constexpr float WidthPixels = 3.0f;

    DebugLines() = default;
    ~DebugLines() { Release(); }
    DebugLines(const DebugLines&) = delete;
    DebugLines& operator=(const DebugLines&) = delete;

    // Needs the GL context the renderer draws in; false (and logged) when the shader cannot be built.
    bool Initialize();
    void Release();

    // Draws into the bound framebuffer of `width` x `height` pixels; true when something was drawn.
    bool Draw(std::span<const DebugDraw::Segment> segments, const Matrix4x4& viewProjection, int width, int height);

private:
    // Appends the two triangles of one segment, cut at the near plane; nothing when it lies behind it.
    void PushSegment(const DebugDraw::Segment& segment, const Matrix4x4& viewProjection, Vector2 pixelsToClip);

    GlProgram m_program;
    GlVertexArray m_vertexArray;
    std::vector<float> m_vertices;
};

}  // namespace Engine
