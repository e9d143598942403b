#pragma once
// A vertex array over buffers of floats. A buffer's vertex is a run of float attributes at consecutive
// locations, following the previous buffer's; a per-instance buffer steps once per instance. Uploads replace a
// buffer's contents: its storage grows by doubling and is otherwise rewritten in place, so a buffer streamed
// every frame is not reallocated every frame. Needs the same current GL context from the first AddBuffer to
// Release.
#include <epoxy/gl.h>

#include <array>
#include <cstddef>
#include <span>

#include "engine/Render/VertexLayout.h"

namespace Engine {

class GlVertexArray {
public:
    static constexpr int MaxBuffers = 2;

    GlVertexArray() = default;
    ~GlVertexArray() { Release(); }
    GlVertexArray(const GlVertexArray&) = delete;
    GlVertexArray& operator=(const GlVertexArray&) = delete;

    // A new buffer of vertices laid out as `layout`; returns its index.
    int AddBuffer(VertexLayout layout, bool perInstance = false);
    void Release();
    bool IsValid() const { return m_vertexArray != 0; }

    // Whole vertices only: a trailing part of one is left out of the count.
    void Upload(int buffer, std::span<const float> data, GLenum usage = GL_STREAM_DRAW);
    GLsizei Count(int buffer) const { return m_buffers[static_cast<std::size_t>(buffer)].count; }

    void Draw(GLenum mode = GL_TRIANGLES) const;
    // The first buffer's vertices once for every vertex of the second.
    void DrawInstanced(GLenum mode = GL_TRIANGLES) const;

private:
    struct Buffer {
        GLuint name = 0;
        std::size_t capacity = 0;  // bytes
        int floats = 0;            // per vertex
        GLsizei count = 0;         // vertices uploaded
    };

    GLuint m_vertexArray = 0;
    std::array<Buffer, MaxBuffers> m_buffers{};
    int m_bufferCount = 0;
    GLuint m_nextLocation = 0;
};

}  // namespace Engine
