#pragma once
// The player's picture: a real window when playing with a display, an offscreen one for headless
// screenshots, nothing otherwise; and the screenshot of --screenshot / --at-frame.
#include <chrono>
#include <memory>

#include "FrameRecorder.h"
#include "PlayerOptions.h"

namespace Engine {
class Runtime;
class Window;
class RenderService;
}  // namespace Engine

namespace Quarro::App {

class WindowPlayer {
public:
    explicit WindowPlayer(const PlayerOptions& options);
    ~WindowPlayer();
    WindowPlayer(const WindowPlayer&) = delete;
    WindowPlayer& operator=(const WindowPlayer&) = delete;

    // Opens what the options need and sets the Screen to its size. A window that cannot open falls back to
    // a headless run; false only when a screenshot was asked for and nothing can draw it.
    bool Open();
    bool HasWindow() const;
    // Rendering joins the runtime's frame from now on.
    void Attach(Engine::Runtime& runtime);
    // Before frame `frame` (counted from 1): the window's events, and the screenshot armed for that frame.
    void BeforeFrame(Engine::Runtime& runtime, long long frame);
    // After the last frame: the screenshot if it is still to be taken. False when one could not be written.
    bool Finish();

private:
    // With --draw-every-frame: the slowest frame after the first and the peak memory, logged at the end.
    void ReportDrawing() const;

    const PlayerOptions& m_options;
    std::unique_ptr<Engine::Window> m_window;
    Engine::RenderService* m_service = nullptr;
    bool m_screenshotArmed = false;
    std::chrono::steady_clock::time_point m_frameStart;
    long long m_timedFrames = 0;
    double m_slowestMilliseconds = 0.0;  // after the first frame
    long long m_slowestFrame = 0;
    FrameRecorder m_recorder;
};

}  // namespace Quarro::App
