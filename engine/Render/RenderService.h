#pragma once
// The runtime's rendering phase (step 10 of the frame): draws the scenes and the UI into a picture of the
// Screen's size, shows it in the window, keeps the frame times (F3 shows them over the picture), switches the
// debug shapes on and off (F2) and writes the screenshots asked for. Does nothing until a window is attached.
// An offscreen picture may draw only the frames a screenshot is taken of: the software renderer costs far
// more than the game, and nothing the game does depends on drawing.
#include <chrono>
#include <cstdint>
#include <string>

#include "engine/Core/Runtime.h"
#include "engine/Render/RenderTarget.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/TextOverlay.h"
#include "engine/UI/UIDrawList.h"

namespace Engine {

class Window;

struct FrameTiming {
    float frameMilliseconds = 0.0f;   // wall time from one rendered frame to the next, smoothed
    float renderMilliseconds = 0.0f;  // CPU time of the rendering phase, smoothed
};

class RenderService final : public RuntimeService {
public:
    // Last in the rendering phase: services that prepare the frame's drawing (the UI) go first.
    static constexpr int ServicePriority = 1000;
    // Multisampling: 4 samples on a graphics card; none on a software renderer, where it would cost
    // several times the frame.
    static constexpr int AutomaticSamples = 0;

    RenderService();
    ~RenderService() override;

    // Makes the GL resources in the window's context, which must outlive the service or a Detach.
    bool Attach(Window& window, int samples = AutomaticSamples);
    int Samples() const { return m_samples; }
    void Detach();
    bool IsAttached() const { return m_window != nullptr; }

    // The next rendered frame is written to `path` as a PNG.
    void RequestScreenshot(std::string path);
    bool HasPendingScreenshot() const { return !m_pendingScreenshot.empty(); }
    // Writes the last rendered frame now; false (and logged) when nothing was rendered or the file fails.
    bool SaveScreenshot(const std::string& path);
    int ScreenshotFailures() const { return m_screenshotFailures; }
    int RenderedFrames() const { return m_renderedFrames; }
    // Draws only the frames a screenshot is asked for (and, for SaveScreenshot, the frame as it stands);
    // the others only move the animated models on. Off by default: every frame is drawn.
    void SetDrawsOnlyScreenshots(bool only) { m_drawsOnlyScreenshots = only; }
    bool DrawsOnlyScreenshots() const { return m_drawsOnlyScreenshots; }

    bool StatsVisible() const { return m_statsVisible; }
    void SetStatsVisible(bool visible) { m_statsVisible = visible; }
    const FrameTiming& Timing() const { return m_timing; }
    const RenderStats& Stats() const { return m_renderer.Stats(); }

    // Renders one frame of the current runtime now (the rendering phase calls it).
    void RenderFrame(Runtime& runtime);

    void OnRender() override;
    void OnShutdown() override { Detach(); }
    int Priority() const override { return ServicePriority; }

private:
    void DrawStats();
    // Draws the picture; `freshLayout` runs a layout pass first (outside the rendering phase).
    bool Draw(Runtime& runtime, float deltaTime, bool freshLayout);

    Window* m_window = nullptr;
    int m_samples = 1;
    Renderer m_renderer;
    RenderTarget m_target;
    TextOverlay m_overlay;
    UIDrawList m_ui;
    std::string m_pendingScreenshot;
    int m_screenshotFailures = 0;
    int m_renderedFrames = 0;
    std::uint64_t m_drawnFrame = 0;  // the runtime's frame count when the picture was last drawn
    bool m_drawsOnlyScreenshots = false;
    bool m_statsVisible = false;
    FrameTiming m_timing;
    std::chrono::steady_clock::time_point m_lastFrame;
};

}  // namespace Engine
