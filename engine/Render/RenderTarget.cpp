/*
 * Owns two GL framebuffers, one to draw into and a single-sample one to read and show; without
 * multisampling they are the same object. A frame goes through Ensure, BindForDrawing, the drawing
 * itself, Resolve and then BlitToWindow or ReadPixels. Those last two read the single-sample side,
 * so with multisampling they see an old picture until Resolve has run. The same GL context has to
 * be current from Ensure to Release.
 */
#include "engine/Render/RenderTarget.h"

#include <algorithm>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"

namespace Engine {

RenderTarget::~RenderTarget() { Release(); }

// Without multisampling both framebuffer members hold one name, so the first test keeps it from
// being deleted twice. The zeroed names and size make a second call do nothing and the next Ensure
// build afresh.
void RenderTarget::Release() {
    if (m_drawFramebuffer && m_drawFramebuffer != m_resolveFramebuffer) glDeleteFramebuffers(1, &m_drawFramebuffer);
    if (m_resolveFramebuffer) glDeleteFramebuffers(1, &m_resolveFramebuffer);
    if (m_colorBuffer) glDeleteRenderbuffers(1, &m_colorBuffer);
    if (m_depthBuffer) glDeleteRenderbuffers(1, &m_depthBuffer);
    if (m_resolvedColor) glDeleteRenderbuffers(1, &m_resolvedColor);
    m_drawFramebuffer = m_resolveFramebuffer = m_colorBuffer = m_depthBuffer = m_resolvedColor = 0;
    m_width = m_height = m_samples = 0;
}

bool RenderTarget::Ensure(int width, int height, int samples) {
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Clamped before the comparison below, so a request above the driver's limit does not rebuild
    // the buffers at each call: 8 samples with a limit of 4 become 4 and match m_samples the next
    // time. 0 or less becomes 1.
    samples = std::clamp(samples, 1, std::max(1, static_cast<int>(maxSamples)));
    if (width == m_width && height == m_height && samples == m_samples && m_resolveFramebuffer) return true;
    Release();
    if (width <= 0 || height <= 0) return false;

    glGenFramebuffers(1, &m_resolveFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_resolveFramebuffer);
    glGenRenderbuffers(1, &m_resolvedColor);
    glBindRenderbuffer(GL_RENDERBUFFER, m_resolvedColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_resolvedColor);

    glGenRenderbuffers(1, &m_depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depthBuffer);
    if (samples > 1) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &m_drawFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_drawFramebuffer);
        glGenRenderbuffers(1, &m_colorBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_colorBuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colorBuffer);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        m_drawFramebuffer = m_resolveFramebuffer;
    }
    // Both branches leave the framebuffer to draw into bound, so the depth buffer lands there,
    // with the same sample count as its colour.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthBuffer);

    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_resolveFramebuffer);
    const bool resolveComplete = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete || !resolveComplete) {
        LogTags::Render.Error("cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " picture");
        Release();
        return false;
    }
    m_width = width;
    m_height = height;
    m_samples = samples;
    return true;
}

void RenderTarget::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_drawFramebuffer);
    glViewport(0, 0, m_width, m_height);
}

void RenderTarget::Resolve() const {
    if (m_drawFramebuffer == m_resolveFramebuffer) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_drawFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolveFramebuffer);
    // A multisampled source can only be blitted to a rectangle of its own size, so scaling waits
    // for BlitToWindow.
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void RenderTarget::BlitToWindow(int width, int height) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_resolveFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    const GLenum filter = width == m_width && height == m_height ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, filter);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::uint8_t> RenderTarget::ReadPixels() const {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4u);
    if (pixels.empty()) return pixels;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_resolveFramebuffer);
    // Rows must come without padding to fit the vector: under an alignment of 8, a row of 3 pixels
    // would take 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return pixels;
}

}  // namespace Engine
