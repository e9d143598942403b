/*
 * Runs the picture side of a session. Open picks a visible or an offscreen window, Attach connects
 * it to the render service, BeforeFrame runs ahead of each frame, and Finish settles the recorder
 * and the screenshot. The later steps depend on two pointers: no window means no picture work, and
 * a null service means nothing can draw.
 */
#include "WindowPlayer.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"
#include "engine/Core/Runtime.h"
#include "engine/Input/Screen.h"
#include "engine/Render/RenderService.h"
#include "engine/Render/Window.h"

namespace Quarro::App {

// The options are kept by reference, so the caller's object must outlive the player.
WindowPlayer::WindowPlayer(const PlayerOptions& options) : m_options(options), m_recorder(options) {}

// Defined here because the header only declares Window, and the unique_ptr needs the complete type
// to delete it.
WindowPlayer::~WindowPlayer() = default;

bool WindowPlayer::HasWindow() const { return m_window && !m_window->IsOffscreen(); }

bool WindowPlayer::Open() {
    if (!m_recorder.Prepare()) return false;
    // Recorded frames need a picture just as a screenshot does, so either one calls for the
    // offscreen window.
    const bool screenshot = !m_options.screenshot.empty() || m_recorder.IsRecording();
    Engine::WindowOptions options;
    options.width = m_options.screenWidth;
    options.height = m_options.screenHeight;
    if (!m_options.headless) {
        m_window = Engine::Window::Open(options);
        if (m_window) {
            // Uses the size the window really got, which may differ from the one requested.
            Engine::Screen::SetResolution(m_window->PixelWidth(), m_window->PixelHeight());
            // --dpi lets a tester play at a phone's density: the joystick's centimetres follow it.
            Engine::Screen::SetDpi(m_options.dpiGiven ? m_options.dpi : m_window->Dpi());
            std::cout << "quarro: playing at " << Engine::Screen::Dpi() << " dpi"
                      << (m_options.dpiGiven ? " (--dpi)" : " (the monitor's)") << '\n';
            return true;
        }
        std::cout << "quarro: cannot open a window; running headless\n";
    }
    if (!screenshot) return true;
    options.offscreen = true;
    m_window = Engine::Window::Open(options);
    if (!m_window) {
        std::cerr << "quarro: cannot make an offscreen picture for the screenshot\n";
        return false;
    }
    Engine::Screen::SetResolution(m_window->PixelWidth(), m_window->PixelHeight());
    return true;
}

void WindowPlayer::Attach(Engine::Runtime& runtime) {
    if (!m_window) return;
    auto& service = runtime.Service<Engine::RenderService>();
    // On failure m_service stays null, and Finish then reports that a requested screenshot could
    // not be drawn.
    if (!service.Attach(*m_window)) return;
    m_service = &service;
    // Nobody sees an offscreen picture but the screenshot: draw that frame only.
    service.SetDrawsOnlyScreenshots(m_window->IsOffscreen() && !m_options.drawEveryFrame);
}

void WindowPlayer::BeforeFrame(Engine::Runtime& runtime, long long frame) {
    if (!m_window) return;
    const auto now = std::chrono::steady_clock::now();
    // Frame 1 builds the level and warms the renderer: the slowest is counted from frame 2 on.
    if (++m_timedFrames > 2) {
        // The time between two calls belongs to the frame before this one: the call for frame 3
        // measures frame 2, hence `frame - 1` below.
        const double milliseconds = std::chrono::duration<double, std::milli>(now - m_frameStart).count();
        if (milliseconds > m_slowestMilliseconds) {
            m_slowestMilliseconds = milliseconds;
            m_slowestFrame = frame - 1;
        }
    }
    m_frameStart = now;
    m_window->PumpEvents(runtime);
    if (m_service && !m_screenshotArmed && !m_options.screenshot.empty() && m_options.screenshotFrame &&
        frame == *m_options.screenshotFrame) {
        // The flag makes this a single request and tells Finish that no late screenshot is needed.
        m_service->RequestScreenshot(m_options.screenshot);
        m_screenshotArmed = true;
    }
    if (m_service) m_recorder.BeforeFrame(*m_service, frame);
}

void WindowPlayer::ReportDrawing() const {
    long long peakKilobytes = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // Skips the six characters of the label; atoll then passes over the blanks and stops at
        // the unit. Without this file the peak stays 0.
        if (line.starts_with("VmHWM:")) peakKilobytes = std::atoll(line.c_str() + 6);
    }
    // Adding 0.5 before the cast rounds to the nearest millisecond, so 16.6 prints as 17. The
    // caller has already checked m_service.
    Engine::LogTags::Render.Info(
        std::to_string(m_service->RenderedFrames()) + " frames drawn; the slowest after the first " +
        std::to_string(static_cast<int>(m_slowestMilliseconds + 0.5)) + " ms (frame " + std::to_string(m_slowestFrame) +
        "); peak memory " + std::to_string(peakKilobytes / 1024) + " MB");
}

bool WindowPlayer::Finish() {
    if (m_service && m_options.drawEveryFrame) ReportDrawing();
    if (!m_recorder.Finish()) return false;
    if (m_options.screenshot.empty()) return true;
    if (!m_service) {
        std::cerr << "quarro: nothing could draw the screenshot " << m_options.screenshot << '\n';
        return false;
    }
    // Either no frame was named or the run ended too early, so the picture is saved now.
    if (!m_screenshotArmed) {
        if (m_options.screenshotFrame) {
            std::cout << "quarro: the run ended before frame " << *m_options.screenshotFrame
                      << "; the screenshot shows the last frame\n";
        }
        m_screenshotArmed = true;
        if (!m_service->SaveScreenshot(m_options.screenshot)) return false;
    }
    return m_service->ScreenshotFailures() == 0;
}

}  // namespace Quarro::App
