/*
 * Runs the drawing of a frame from the runtime's scenes to the window, and saves pictures of it.
 * RenderFrame reads the debug keys, has Draw render scene and UI into the offscreen target, then
 * serves a waiting screenshot, copies the target to the window and presents. When only screenshots
 * are drawn, other frames just advance their state, and SaveScreenshot may draw the missing
 * picture itself. All of it needs a successful Attach, which is what sets m_window.
 */
#include "engine/Render/RenderService.h"

#include <cstdio>

#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"
#include "engine/Core/Time.h"
#include "engine/Graphics/DebugDraw.h"
#include "engine/Input/InputService.h"
#include "engine/Input/Screen.h"
#include "engine/Render/PngWriter.h"
#include "engine/Render/Window.h"

namespace Engine {

namespace {

// Zero stands for no sample yet, so the first one is taken whole. After that each moves the value
// by a tenth of the difference: 16 followed by 26 gives 17.
float Smooth(float previous, float sample) { return previous == 0.0f ? sample : previous + (sample - previous) * 0.1f; }

// Text beyond 127 characters is cut off by snprintf.
std::string Format(const char* format, double a, double b = 0.0) {
    char text[128];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

}  // namespace

RenderService::RenderService() = default;
RenderService::~RenderService() { Detach(); }

bool RenderService::Attach(Window& window, int samples) {
    Detach();
    if (!m_renderer.Initialize() || !m_overlay.Initialize()) {
        // Either part may have been initialized before the other failed, so both are released.
        // m_window is still null here, so Detach would do nothing.
        m_renderer.Release();
        m_overlay.Release();
        return false;
    }
    m_window = &window;
    m_samples = samples > 0 ? samples : (window.IsSoftwareRenderer() ? 1 : 4);
    // A failure here does not fail Attach, because Draw calls Ensure again for each picture.
    if (m_target.Ensure(Screen::Width(), Screen::Height(), m_samples)) {
        m_target.BindForDrawing();
        m_renderer.WarmUp(m_target.Width(), m_target.Height());
    }
    m_lastFrame = std::chrono::steady_clock::now();
    return true;
}

void RenderService::Detach() {
    // Makes a second call harmless, such as the destructor's after an explicit Detach.
    if (!m_window) return;
    // The window's context is still current: free what lives in it.
    m_target.Release();
    m_overlay.Release();
    m_renderer.Release();
    m_window = nullptr;
}

// Only one request is held; a second one before the next drawn frame replaces the first.
void RenderService::RequestScreenshot(std::string path) { m_pendingScreenshot = std::move(path); }

bool RenderService::SaveScreenshot(const std::string& path) {
    // Drawing only what is kept, the picture of the frame as it stands may still be to draw; its poses have
    // moved on already.
    if (Runtime* runtime = Runtime::CurrentOrNull(); m_window && m_drawsOnlyScreenshots && runtime &&
                                                     (m_renderedFrames == 0 || m_drawnFrame != runtime->FrameCount())) {
        // A zero time step keeps the poses from advancing twice for the same frame. The UI is laid
        // out anew instead of being taken from the last pass.
        Draw(*runtime, 0.0f, true);
    }
    if (!m_window || m_renderedFrames == 0) {
        LogTags::Render.Error("Screenshot: no frame has been rendered for " + path);
        ++m_screenshotFailures;
        return false;
    }
    if (!PngWriter::WriteBottomUp(path, m_target.Width(), m_target.Height(), m_target.ReadPixels())) {
        ++m_screenshotFailures;
        return false;
    }
    LogTags::Render.Info("Screenshot: " + path + " (" + std::to_string(m_target.Width()) + "x" +
                         std::to_string(m_target.Height()) + ")");
    return true;
}

void RenderService::OnRender() {
    if (m_window) RenderFrame(Runtime::Current());
}

void RenderService::RenderFrame(Runtime& runtime) {
    if (!m_window) return;
    const auto start = std::chrono::steady_clock::now();
    if (const auto* input = runtime.FindService<InputService>()) {
        if (input->GetKeyDown(Key::F3)) m_statsVisible = !m_statsVisible;
        // Shown from the next frame on: this one's shapes were gathered before the key was read.
        if (input->GetKeyDown(Key::F2)) runtime.Service<DebugDraw>().Toggle();
    }
    if (m_drawsOnlyScreenshots && m_pendingScreenshot.empty()) {
        // Not drawn, but moved on as if it were: the models' poses, and the text's glyphs, which take their
        // places in the atlas in the order they are first listed (a glyph elsewhere samples a shade apart).
        m_renderer.AdvancePoses(runtime, Time::DeltaTime());
        UI::BuildDrawListFromLastPass(runtime, m_ui);
        return;
    }
    // Leaving here keeps a waiting screenshot request for a later frame.
    if (!Draw(runtime, Time::DeltaTime(), false)) return;

    if (!m_pendingScreenshot.empty()) {
        const std::string path = std::move(m_pendingScreenshot);
        // The request is cleared before the attempt, so a failed screenshot is not tried again
        // every frame.
        m_pendingScreenshot.clear();
        SaveScreenshot(path);
    }
    // The copy and the statistics come after the screenshot, and the statistics go to the window
    // only, so they do not show up in saved pictures.
    if (!m_window->IsOffscreen()) {
        m_target.BlitToWindow(m_window->PixelWidth(), m_window->PixelHeight());
        if (m_statsVisible) DrawStats();
    }
    m_window->Present();

    const auto end = std::chrono::steady_clock::now();
    m_timing.renderMilliseconds =
        Smooth(m_timing.renderMilliseconds, std::chrono::duration<float, std::milli>(end - start).count());
    // Measured from start to start, so it includes the time spent outside this method, whereas the
    // render time covers only this method up to and including Present.
    m_timing.frameMilliseconds =
        Smooth(m_timing.frameMilliseconds, std::chrono::duration<float, std::milli>(start - m_lastFrame).count());
    m_lastFrame = start;
}

bool RenderService::Draw(Runtime& runtime, float deltaTime, bool freshLayout) {
    if (!m_target.Ensure(Screen::Width(), Screen::Height(), m_samples)) return false;
    m_target.BindForDrawing();
    if (freshLayout) {
        UI::BuildDrawList(runtime, m_ui);
    } else {
        UI::BuildDrawListFromLastPass(runtime, m_ui);
    }
    m_renderer.Render(runtime, m_target.Width(), m_target.Height(), deltaTime, &m_ui);
    m_target.Resolve();
    ++m_renderedFrames;
    // Remembered so that SaveScreenshot can tell whether the target already shows the runtime's
    // current frame.
    m_drawnFrame = runtime.FrameCount();
    return true;
}

void RenderService::DrawStats() {
    const RenderStats& stats = m_renderer.Stats();
    const float frame = m_timing.frameMilliseconds;
    const std::vector<std::string> lines = {
        Format("frame %.1f ms  %.0f fps", frame, frame > 0.0f ? 1000.0 / frame : 0.0),
        Format("render %.1f ms", m_timing.renderMilliseconds),
        "meshes " + std::to_string(stats.meshesDrawn) + "  draws " + std::to_string(stats.drawCalls) + "  particles " +
            std::to_string(stats.particles),
        std::to_string(m_target.Width()) + "x" + std::to_string(m_target.Height()),
    };
    // Framebuffer 0 is the window's own, so the text is laid out in window pixels, not in those of
    // the target.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m_overlay.Draw(lines, m_window->PixelWidth(), m_window->PixelHeight());
}

}  // namespace Engine
