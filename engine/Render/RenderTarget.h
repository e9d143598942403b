#pragma once
// The picture the renderer draws into: a colour and depth framebuffer of the screen's size, multisampled
// when asked, with a plain colour copy that screenshots read and the window shows.
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace Engine {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)makes the buffers when the size or the sample count changed; false when the driver refuses.
    bool Ensure(int width, int height, int samples);
    void Release();

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Samples() const { return m_samples; }

    // Binds the framebuffer to draw the scene into, with the viewport set.
    void BindForDrawing() const;
    // Resolves the multisampled picture into the plain copy (nothing to do without multisampling).
    void Resolve() const;
    // Copies the plain picture to the window's framebuffer, scaled to fit `width` x `height`.
    void BlitToWindow(int width, int height) const;
    // RGBA rows of the plain picture, bottom row first (as GL reads them).
    std::vector<std::uint8_t> ReadPixels() const;

private:
    GLuint m_drawFramebuffer = 0;  // the multisampled one, or the resolved one without multisampling
    GLuint m_resolveFramebuffer = 0;
    GLuint m_colorBuffer = 0;  // multisampled colour
    GLuint m_depthBuffer = 0;
    GLuint m_resolvedColor = 0;
    int m_width = 0;
    int m_height = 0;
    int m_samples = 0;
};

}  // namespace Engine
