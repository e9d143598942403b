/*
 * Keeps a vertex array, its buffers and the bookkeeping that ties them to attribute locations.
 * AddBuffer fixes a buffer's layout once, Upload fills it and derives the vertex count, and the
 * draw calls take their counts from there. The order of the AddBuffer calls matters: it decides
 * both the index and the locations, and buffer 0 supplies the vertices.
 */
#include "engine/Render/GlVertexArray.h"

#include <algorithm>

#include "engine/Core/Contract.h"

namespace Engine {

int GlVertexArray::AddBuffer(VertexLayout layout, bool perInstance) {
    ENGINE_ASSERT(m_bufferCount < MaxBuffers, "a vertex array holds two buffers at most");
    if (!m_vertexArray) glGenVertexArrays(1, &m_vertexArray);
    glBindVertexArray(m_vertexArray);
    Buffer& buffer = m_buffers[static_cast<std::size_t>(m_bufferCount)];
    glGenBuffers(1, &buffer.name);
    glBindBuffer(GL_ARRAY_BUFFER, buffer.name);
    // The stride must be known before the first attribute is set up. Two attributes of four floats
    // give a stride of 32 bytes and offsets of 0 and 16.
    for (const VertexAttribute& attribute : layout) buffer.floats += attribute.floats;
    const GLsizei stride = buffer.floats * static_cast<GLsizei>(sizeof(float));
    std::size_t offset = 0;
    for (const VertexAttribute& attribute : layout) {
        glEnableVertexAttribArray(m_nextLocation);
        glVertexAttribPointer(m_nextLocation, attribute.floats, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
        if (perInstance) glVertexAttribDivisor(m_nextLocation, 1);
        offset += static_cast<std::size_t>(attribute.floats) * sizeof(float);
        ++m_nextLocation;
    }
    glBindVertexArray(0);
    return m_bufferCount++;
}

void GlVertexArray::Release() {
    for (Buffer& buffer : m_buffers) {
        if (buffer.name) glDeleteBuffers(1, &buffer.name);
        buffer = {};
    }
    if (m_vertexArray) glDeleteVertexArrays(1, &m_vertexArray);
    m_vertexArray = 0;
    m_bufferCount = 0;
    m_nextLocation = 0;
}

void GlVertexArray::Upload(int index, std::span<const float> data, GLenum usage) {
    Buffer& buffer = m_buffers[static_cast<std::size_t>(index)];
    const std::size_t bytes = data.size_bytes();
    glBindBuffer(GL_ARRAY_BUFFER, buffer.name);
    // Takes the larger of the need and twice the old size: from 100 bytes, a need of 120 allocates
    // 200 and a need of 500 allocates 500.
    if (bytes > buffer.capacity) {
        buffer.capacity = std::max(bytes, buffer.capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffer.capacity), nullptr, usage);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data.data());
    // The layout must have at least one float, or this divides by zero. Older data past the new
    // end stays in the buffer but is not counted.
    buffer.count = static_cast<GLsizei>(data.size() / static_cast<std::size_t>(buffer.floats));
}

void GlVertexArray::Draw(GLenum mode) const {
    glBindVertexArray(m_vertexArray);
    glDrawArrays(mode, 0, m_buffers[0].count);
}

void GlVertexArray::DrawInstanced(GLenum mode) const {
    glBindVertexArray(m_vertexArray);
    glDrawArraysInstanced(mode, 0, m_buffers[0].count, m_buffers[1].count);
}

}  // namespace Engine
