/*
 * Turns lines of text into coloured triangles in pixel coordinates and draws them in one blended
 * draw over the bound framebuffer. Initialize has to succeed first, since Draw returns at once
 * without a valid program. Draw rebuilds the whole vertex list on each call: the backdrop first,
 * then the rectangles of each glyph, so the text blends over its backdrop.
 */
#include "engine/Render/TextOverlay.h"

#include <stb_easy_font.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Render/SceneShaders.h"

namespace Engine {

namespace {

constexpr VertexAttribute OverlayInputs[] = {{"aPosition", 2}, {"aColor", 4}};  // pixels from the top-left corner

// Pixel y runs downward and clip y upward, hence the flip: y = 0 lands at 1, y = uSize.y at -1.
const char* const Vertex = R"(
uniform vec2 uSize;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uSize.y * 2.0, 0.0, 1.0);
}
)";

void PushRect(std::vector<float>& out, float x0, float y0, float x1, float y1, const float (&c)[4]) {
    // Two triangles that share the diagonal from (x0, y0) to (x1, y1).
    const float corners[6][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}};
    for (const auto& p : corners) out.insert(out.end(), {p[0], p[1], c[0], c[1], c[2], c[3]});
}

}  // namespace

TextOverlay::~TextOverlay() { Release(); }

bool TextOverlay::Initialize() {
    if (m_program.IsValid()) return true;
    if (!m_program.Build("overlay", {OverlayInputs}, Vertex, SceneShaders::PlainColorFragmentSource)) return false;
    m_vertexArray.AddBuffer(OverlayInputs);
    return true;
}

void TextOverlay::Release() {
    m_vertexArray.Release();
    m_program.Release();
}

void TextOverlay::Draw(const std::vector<std::string>& lines, int width, int height) {
    if (!m_program.IsValid() || lines.empty() || width <= 0 || height <= 0) return;
    // The font is 7 pixels tall; scale it to stay readable on phone-sized pictures.
    const float scale = std::max(1.0f, std::floor(static_cast<float>(std::min(width, height)) / 360.0f));
    const float margin = 6.0f * scale;
    const float lineHeight = 12.0f * scale;
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const float backdrop[4] = {0.0f, 0.0f, 0.0f, 0.55f};

    m_vertices.clear();
    int longest = 0;
    for (const std::string& line : lines) {
        longest = std::max(longest, stb_easy_font_width(const_cast<char*>(line.c_str())));
    }
    // The 5 taken off is the gap under the last line (12 per line, 7 of glyph), so the margins
    // match: one line at scale 1 is 12 + 12 - 5 = 19 high, or 6 + 7 + 6.
    PushRect(m_vertices, 0.0f, 0.0f, margin * 2.0f + static_cast<float>(longest) * scale,
             margin * 2.0f + lineHeight * static_cast<float>(lines.size()) - 5.0f * scale, backdrop);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // stb_easy_font writes quads of 4 vertices, 16 bytes each (x, y, z, colour); a glyph is at most a
        // dozen or so quads.
        m_glyphs.assign(lines[i].size() * 1024 + 64, 0);
        const int quads = stb_easy_font_print(0.0f, 0.0f, const_cast<char*>(lines[i].c_str()), nullptr, m_glyphs.data(),
                                              static_cast<int>(m_glyphs.size()));
        const float top = margin + lineHeight * static_cast<float>(i);
        for (int q = 0; q < quads; ++q) {
            float v[4][4];
            // Copies one 64-byte quad. Corners 0 and 2 are opposite, so they give the whole
            // rectangle; the fourth float of a row holds colour bytes and is not read.
            std::memcpy(v, m_glyphs.data() + static_cast<std::size_t>(q) * 64, sizeof v);
            PushRect(m_vertices, margin + v[0][0] * scale, top + v[0][1] * scale, margin + v[2][0] * scale,
                     top + v[2][1] * scale, white);
        }
    }

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    m_program.Use();
    m_program.Set("uSize", Vector2(static_cast<float>(width), static_cast<float>(height)));
    m_vertexArray.Upload(0, m_vertices);
    m_vertexArray.Draw();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace Engine
