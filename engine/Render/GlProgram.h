#pragma once
// A linked GLSL program with its uniform locations looked up by name once.
#include <epoxy/gl.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Math/Color.h"
#include "engine/Math/Vector.h"
#include "engine/Render/VertexLayout.h"

namespace Engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false (and the compiler's log) on failure. `name` only labels messages. Both bodies
    // follow the GLSL version line; the vertex shader's inputs are declared from `vertexBuffers`.
    bool Build(std::string_view name, std::initializer_list<VertexLayout> vertexBuffers, const char* vertexBody,
               const std::string& fragmentBody);
    void Release();
    bool IsValid() const { return m_program != 0; }
    void Use() const { glUseProgram(m_program); }

    GLint Location(const char* uniform);
    void Set(const char* uniform, int value) { glUniform1i(Location(uniform), value); }
    void Set(const char* uniform, float value) { glUniform1f(Location(uniform), value); }
    void Set(const char* uniform, const Vector2& value) { glUniform2f(Location(uniform), value.x, value.y); }
    void Set(const char* uniform, const Vector3& value) { glUniform3f(Location(uniform), value.x, value.y, value.z); }
    void Set(const char* uniform, const Vector4& value) {
        glUniform4f(Location(uniform), value.x, value.y, value.z, value.w);
    }
    void Set(const char* uniform, const Color& value) {
        glUniform4f(Location(uniform), value.r, value.g, value.b, value.a);
    }
    void Set(const char* uniform, const Matrix4x4& value);

private:
    GLuint m_program = 0;
    std::unordered_map<std::string, GLint> m_locations;
};

}  // namespace Engine
