/*
 * Opens the SDL window with its GL context, feeds SDL's events to the runtime and presents frames.
 * Open starts the process-wide video once, then builds the window, context and sizes in that
 * order; a failure on the way returns null. PumpEvents offers each event to WindowInput first and
 * handles only what that declines. RefreshSize keeps the window's pixel size and the input mapping
 * in step, at opening and after each size change.
 */
#include "engine/Render/Window.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"
#include "engine/Core/Runtime.h"
#include "engine/Input/InputService.h"
#include "engine/Input/Screen.h"

namespace Engine {

namespace {

// SDL's video and the GL driver start once and stay until the process ends: Mesa's driver does not unload
// cleanly (what it keeps would read as leaks), and loading it again costs more than keeping it.
bool StartVideo(bool offscreen) {
    // process-wide: SDL's video subsystem is the process's
    static bool started = false;
    static bool startedOffscreen = false;  // process-wide: as above
    // The driver is chosen when video starts, so a later window can only join the same kind.
    if (started) {
        if (offscreen != startedOffscreen) {
            LogTags::Render.Error("video already runs on another driver; one driver per process");
            return false;
        }
        return true;
    }
    // Has to be set before video starts. The override priority also beats an SDL_VIDEODRIVER
    // environment variable.
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Touches stay touches and the mouse stays the mouse; WindowInput makes the mouse finger 0 itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    ENGINE_FAIL_IF(SDL_InitSubSystem(SDL_INIT_VIDEO) != 0, LogTags::Render,
                   std::string("Window: SDL cannot start its video: ") + SDL_GetError(), false);
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        LogTags::Render.Error(std::string("Window: no OpenGL library: ") + SDL_GetError());
        // Undoes the start, so that `started` stays false and a later Open begins from scratch.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    started = true;
    startedOffscreen = offscreen;
    return true;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    if (!StartVideo(options.offscreen)) return nullptr;
    // The constructor is private, which rules out std::make_unique. From here on an early return
    // destroys the half-built window, and the destructor checks each handle for that reason.
    std::unique_ptr<Window> window(new Window());
    window->m_offscreen = options.offscreen;

    // SDL reads these attributes when it creates the window and the context, so they have to come
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into its own buffers

    int width = std::max(options.width, 1);
    int height = std::max(options.height, 1);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!options.offscreen) {
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        SDL_Rect usable{0, 0, width, height};
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
            // Shrinks to at most 90% of the usable display with one factor for both sides, never
            // enlarging. For 1080 x 1920 on a usable 2560 x 1600 the height gives 0.9 * 1600 /
            // 1920 = 0.75 and the width about 2.13, so the window becomes 810 x 1440.
            const float fit = std::min({1.0f, 0.9f * static_cast<float>(usable.h) / static_cast<float>(height),
                                        0.9f * static_cast<float>(usable.w) / static_cast<float>(width)});
            width = std::max(1, static_cast<int>(static_cast<float>(width) * fit));
            height = std::max(1, static_cast<int>(static_cast<float>(height) * fit));
        }
    }
    window->m_window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    ENGINE_FAIL_IF(!window->m_window, LogTags::Render, std::string("Window: cannot open a window: ") + SDL_GetError(),
                   nullptr);
    window->m_context = SDL_GL_CreateContext(window->m_window);
    ENGINE_FAIL_IF(!window->m_context, LogTags::Render,
                   std::string("Window: no OpenGL 3.3 core context: ") + SDL_GetError(), nullptr);
    SDL_GL_MakeCurrent(window->m_window, window->m_context);
    // An offscreen window has no display to wait for. The interval belongs to the current context,
    // so this follows SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(options.vsync && !options.offscreen ? 1 : 0);

    float dpi = 0.0f;
    // SDL returns a negative index on failure; the first display stands in then.
    const int display = std::max(SDL_GetWindowDisplayIndex(window->m_window), 0);
    const bool reported = SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f;
    window->m_dpi = reported ? dpi : FallbackDpi;
    window->RefreshSize();
    LogTags::Render.Info("Window " + std::to_string(window->m_pixelWidth) + "x" +
                         std::to_string(window->m_pixelHeight) + (options.offscreen ? " offscreen" : "") + ", OpenGL " +
                         window->GlVersion());
    return window;
}

// The context goes before the window it was made for. SDL's video stays up for the next Open.
Window::~Window() {
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
}

// Needs this window's context to be current, as glGetString returns null without one; a question
// mark then takes the place of each missing part.
std::string Window::GlVersion() const {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " (" + (renderer ? renderer : "?") + ")";
}

// Goes by parts of the renderer's name, case-sensitive. An unknown or missing name counts as
// hardware.
bool Window::IsSoftwareRenderer() const {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string name = renderer ? renderer : "";
    return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
           name.find("swrast") != std::string::npos || name.find("Software") != std::string::npos;
}

// Window size and drawable size differ on high-DPI displays: mouse events come in window units,
// drawing happens in pixels. Without a usable drawable size the two are taken as equal.
void Window::RefreshSize() {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(m_window, &m_pixelWidth, &m_pixelHeight);
    if (m_pixelWidth <= 0 || m_pixelHeight <= 0) {
        m_pixelWidth = windowWidth;
        m_pixelHeight = windowHeight;
    }
    m_input.SetSize(windowWidth, windowHeight, m_pixelWidth, m_pixelHeight);
}

// Runs until SDL's queue is empty. Input is only queued here, while quit, size and focus changes
// take effect at once.
void Window::PumpEvents(Runtime& runtime) {
    InputService& input = runtime.Service<InputService>();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (m_input.Translate(event, input.Queue())) continue;
        if (event.type == SDL_QUIT) {
            runtime.RequestQuit();
        } else if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    RefreshSize();
                    // A window without an area is not passed on, so Screen keeps its last real
                    // resolution.
                    if (m_pixelWidth > 0 && m_pixelHeight > 0) Screen::SetResolution(m_pixelWidth, m_pixelHeight);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The releases may go to another window and never arrive here. The input
                    // service ends its touches and WindowInput forgets its fingers; both are
                    // needed, or one side would still hold a touch the other has dropped. A late
                    // release then finds no finger and is ignored.
                    input.CancelAllTouches();
                    m_input.Reset();
                    runtime.SendApplicationFocus(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: runtime.SendApplicationFocus(true); break;
                default: break;
            }
        }
    }
}

void Window::Present() {
    if (!m_offscreen) {
        SDL_GL_SwapWindow(m_window);
        return;
    }
    // Nothing swaps an offscreen picture, and without a wait the software renderer queues frame after frame:
    // memory grows without bound and a frame stalls for seconds whenever the queue is flushed.
    glFinish();
}

}  // namespace Engine
