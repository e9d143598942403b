/*
 * Keeps the current runtime's screen values in one service and answers the static Screen calls
 * from it. The setters check their arguments first; invalid ones are logged and leave the state as
 * it was. Changes to the size or the safe area go through one helper, which compares the values
 * before and after and raises the notices. The setters for density, native size and sleep timeout
 * store their values directly and raise none.
 */
#include "engine/Input/Screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"
#include "engine/Core/Runtime.h"

namespace Engine {

namespace {

// Kept apart from the callback lists so that a reset can assign all values at once without
// dropping listeners.
struct ScreenValues {
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
    float dpi = Screen::DefaultDpi;
    int nativeWidth = 0;  // 0: follows the screen size
    int nativeHeight = 0;
    bool safeAreaSet = false;
    Rect safeArea;
    int sleepTimeout = Screen::SystemSetting;
};

struct ScreenState final : RuntimeService, ScreenValues {
    CallbackList<> resolutionChanged;
    CallbackList<> safeAreaChanged;
};

ScreenState& State() { return Runtime::Current().Service<ScreenState>(); }

Rect EffectiveSafeArea(const ScreenState& s) {
    const Rect full{0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)};
    if (!s.safeAreaSet) return full;
    const float x0 = std::clamp(s.safeArea.xMin(), 0.0f, full.width);
    const float y0 = std::clamp(s.safeArea.yMin(), 0.0f, full.height);
    // The lower bound is x0, not 0, so the width cannot become negative: on a 1080 wide screen an
    // area from 1200 to 1300 gives x0 = x1 = 1080 and width 0.
    const float x1 = std::clamp(s.safeArea.xMax(), x0, full.width);
    const float y1 = std::clamp(s.safeArea.yMax(), y0, full.height);
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

// Applies `change` and raises the notices whose values it changed.
template <typename F>
void Change(F&& change) {
    ScreenState& s = State();
    const int oldWidth = s.width;
    const int oldHeight = s.height;
    // Taken before the change and in its effective form, so a resize also counts as a safe area
    // change when the area follows the screen or is clipped differently.
    const Rect oldSafeArea = EffectiveSafeArea(s);
    change(s);
    if (s.width != oldWidth || s.height != oldHeight) Screen::ResolutionChanged().Invoke();
    if (EffectiveSafeArea(s) != oldSafeArea) Screen::SafeAreaChanged().Invoke();
}

bool Finite(float value) { return std::isfinite(value); }

}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }

bool Screen::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0) {
        LogTags::Input.Error("Screen resolution " + std::to_string(width) + "x" + std::to_string(height) +
                             " is not positive");
        return false;
    }
    // Both sides change in one step, so listeners get a single notice and do not see the new width
    // with the old height.
    Change([&](ScreenState& s) {
        s.width = width;
        s.height = height;
    });
    return true;
}

float Screen::Dpi() { return State().dpi; }

bool Screen::SetDpi(float dpi) {
    // NaN is not less than zero, so the sign test alone would let it through.
    if (!Finite(dpi) || dpi < 0.0f) {
        LogTags::Input.Error("Screen density " + std::to_string(dpi) + " dpi is not valid");
        return false;
    }
    State().dpi = dpi;
    return true;
}

// The setter stores either two zeros or two positive numbers, so width and height follow the
// screen together.
int Screen::NativeWidth() { return State().nativeWidth > 0 ? State().nativeWidth : State().width; }
int Screen::NativeHeight() { return State().nativeHeight > 0 ? State().nativeHeight : State().height; }

bool Screen::SetNativeResolution(int width, int height) {
    const bool follow = width == 0 && height == 0;
    if (!follow && (width <= 0 || height <= 0)) {
        LogTags::Input.Error("Screen native resolution " + std::to_string(width) + "x" + std::to_string(height) +
                             " is not positive");
        return false;
    }
    State().nativeWidth = width;
    State().nativeHeight = height;
    return true;
}

Rect Screen::SafeArea() { return EffectiveSafeArea(State()); }

bool Screen::SetSafeArea(const Rect& area) {
    if (!Finite(area.x) || !Finite(area.y) || !Finite(area.width) || !Finite(area.height) || area.width < 0.0f ||
        area.height < 0.0f) {
        LogTags::Input.Error("Screen safe area is not a valid rectangle");
        return false;
    }
    // The area is stored as given and clipped only when read, so a part cut off by a small screen
    // returns when the screen grows.
    Change([&](ScreenState& s) {
        s.safeAreaSet = true;
        s.safeArea = area;
    });
    return true;
}

void Screen::ResetSafeArea() {
    Change([](ScreenState& s) { s.safeAreaSet = false; });
}

int Screen::SleepTimeout() { return State().sleepTimeout; }

bool Screen::SetSleepTimeout(int timeout) {
    if (timeout < SystemSetting) {
        LogTags::Input.Error("Screen sleep timeout " + std::to_string(timeout) + " is not valid");
        return false;
    }
    State().sleepTimeout = timeout;
    return true;
}

ScreenOrientation Screen::Orientation() {
    // A square screen counts as Portrait.
    return State().height >= State().width ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
}

CallbackList<>& Screen::ResolutionChanged() { return State().resolutionChanged; }

CallbackList<>& Screen::SafeAreaChanged() { return State().safeAreaChanged; }

void Screen::ResetToDefaults() {
    // The cast limits the assignment to the ScreenValues base; the callback lists in ScreenState
    // stay as they are.
    Change([](ScreenState& s) { static_cast<ScreenValues&>(s) = ScreenValues{}; });
}

}  // namespace Engine
