#include "WindowPlayer.h"

#include <iostream>
#include <string>

#include "engine/Core/Runtime.h"
#include "engine/Input/Screen.h"
#include "engine/Render/RenderService.h"
#include "engine/Render/Window.h"

namespace Quarro::App {

WindowPlayer::WindowPlayer(const PlayerOptions& options) : m_options(options) {}

WindowPlayer::~WindowPlayer() = default;

bool WindowPlayer::HasWindow() const { return m_window && !m_window->IsOffscreen(); }

bool WindowPlayer::Open() {
    const bool screenshot = !m_options.screenshot.empty();
    Engine::WindowOptions options;
    options.width = m_options.screenWidth;
    options.height = m_options.screenHeight;
    if (!m_options.headless) {
        m_window = Engine::Window::Open(options);
        if (m_window) {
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
    if (service.Attach(*m_window)) m_service = &service;
}

void WindowPlayer::BeforeFrame(Engine::Runtime& runtime, long long frame) {
    if (!m_window) return;
    m_window->PumpEvents(runtime);
    if (m_service && !m_screenshotArmed && !m_options.screenshot.empty() && m_options.screenshotFrame &&
        frame == *m_options.screenshotFrame) {
        m_service->RequestScreenshot(m_options.screenshot);
        m_screenshotArmed = true;
    }
}

bool WindowPlayer::Finish() {
    if (m_options.screenshot.empty()) return true;
    if (!m_service) {
        std::cerr << "quarro: nothing could draw the screenshot " << m_options.screenshot << '\n';
        return false;
    }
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
