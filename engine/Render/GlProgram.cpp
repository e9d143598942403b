/*
 * Builds a GL program from two source bodies and keeps its handle together with a cache of uniform
 * locations. Build puts the version line, and for the vertex stage the generated input
 * declarations, in front of the bodies, then compiles and links. The handle is stored only after a
 * successful link, so a failed Build leaves the object invalid. The Set methods act on the program
 * in use, so Use has to come before them.
 */
#include "engine/Render/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"

namespace Engine {

namespace {

const std::string GlslVersion = "#version 330 core\n";

GLuint Compile(std::string_view name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so that text.data() is a terminated string even when the driver
    // reports an empty log.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    Log::Error(std::string("Renderer: the ") + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader of " +
               std::string(name) + " does not compile: " + text.data());
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() { Release(); }

void GlProgram::Release() {
    if (m_program) glDeleteProgram(m_program);
    m_program = 0;
    m_locations.clear();
}

bool GlProgram::Build(std::string_view name, std::initializer_list<VertexLayout> vertexBuffers, const char* vertexBody,
                      const std::string& fragmentBody) {
    // The cached locations belong to the old program and must go with it, since the new one may
    // number its uniforms differently.
    Release();
    const std::string vertexSource = GlslVersion + VertexInputs(vertexBuffers) + vertexBody;
    const std::string fragmentSource = GlslVersion + fragmentBody;
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource.c_str());
    const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource.c_str());
    // Tested only after both stages were compiled, so errors in both are logged by one attempt.
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // A shader that is still attached is only marked here; GL frees it when the program is
    // deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char text[1024] = {};
        glGetProgramInfoLog(program, sizeof text, nullptr, text);
        LogTags::Render.Error("the program " + std::string(name) + " does not link: " + text);
        glDeleteProgram(program);
        return false;
    }
    m_program = program;
    return true;
}

GLint GlProgram::Location(const char* uniform) {
    auto it = m_locations.find(uniform);
    if (it != m_locations.end()) return it->second;
    const GLint location = glGetUniformLocation(m_program, uniform);
    // A name the program lacks is cached as -1, which the glUniform calls silently ignore.
    m_locations.emplace(uniform, location);
    return location;
}

void GlProgram::Set(const char* uniform, const Matrix4x4& value) {
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace Engine
