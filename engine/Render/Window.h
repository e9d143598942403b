#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context (through libepoxy), portrait,
// resizable, high-DPI aware, with vsync; or the same context on SDL's offscreen driver where there is no
// display (headless screenshots). One at a time, and one kind per process: SDL's video stays up once started.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/Render/WindowInput.h"

namespace Engine {

class Runtime;

struct WindowOptions {
    std::string title = "Quarro";
    // The picture wanted, in pixels. An offscreen window is exactly this; a real one keeps the aspect and
    // is fitted to the display.
    int width = 1080;
    int height = 1920;
    bool offscreen = false;
    bool vsync = true;
};

class Window {
public:
    // Densities of desktop displays that do not report theirs.
    static constexpr float FallbackDpi = 160.0f;

    // None (and logged) when SDL or the GL context cannot be set up.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool IsOffscreen() const { return m_offscreen; }
    // The drawable size in pixels.
    int PixelWidth() const { return m_pixelWidth; }
    int PixelHeight() const { return m_pixelHeight; }
    float Dpi() const { return m_dpi; }
    std::string GlVersion() const;
    // Mesa's llvmpipe and its kin: no graphics card behind the context.
    bool IsSoftwareRenderer() const;

    // Takes the pending window events: input into the runtime's input service, size changes into the
    // Screen, focus changes to the runtime (a lost focus cancels every touch), a close request as a quit.
    void PumpEvents(Runtime& runtime);
    // Shows the frame (a window's buffer swap), or waits until an offscreen one is drawn.
    void Present();

private:
    Window() = default;
    void RefreshSize();

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    WindowInput m_input;
    bool m_offscreen = false;
    int m_pixelWidth = 0;
    int m_pixelHeight = 0;
    float m_dpi = FallbackDpi;
};

}  // namespace Engine
