#pragma once
// Plain debug text over the picture (the frame-time readout), in a built-in blocky font so it needs no
// font asset. Lines start at the top-left corner of the window.
#include <string>
#include <vector>

#include "engine/Render/GlProgram.h"
#include "engine/Render/GlVertexArray.h"

namespace Engine {

class TextOverlay {
public:
    TextOverlay() = default;
    ~TextOverlay();
    TextOverlay(const TextOverlay&) = delete;
    TextOverlay& operator=(const TextOverlay&) = delete;

    bool Initialize();
    void Release();
    // Draws `lines` on a dark backdrop into the bound framebuffer of `width` x `height` pixels.
    void Draw(const std::vector<std::string>& lines, int width, int height);

private:
    GlProgram m_program;
    GlVertexArray m_vertexArray;
    std::vector<float> m_vertices;
    std::vector<char> m_glyphs;
};

}  // namespace Engine
