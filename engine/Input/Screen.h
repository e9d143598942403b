#pragma once
// The screen the game draws on: size and density, the safe area, the sleep timeout; the current runtime's.
// A window or the program's options set it, headless runs keep the defaults (a 1080 x 1920 phone at 440 dpi).
// Pixels, origin at the bottom-left corner, y upward. Main thread only.
#include "engine/Core/CallbackList.h"
#include "engine/Math/Rect.h"

namespace Engine {

enum class ScreenOrientation { Portrait, Landscape };

class Screen {
public:
    // Sleep timeout values besides a number of seconds.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 1920;
    static constexpr float DefaultDpi = 440.0f;

    static int Width();
    static int Height();
    // False (and logged) for a size that is not positive.
    static bool SetResolution(int width, int height);

    // Dots per inch; 0 means the display did not say, as some devices report.
    static float Dpi();
    static bool SetDpi(float dpi);  // false for a negative or non-finite value

    // The display's own resolution, which the game's resolution may be scaled down from. Follows the
    // screen size until set; SetNativeResolution(0, 0) makes it follow again.
    static int NativeWidth();
    static int NativeHeight();
    static bool SetNativeResolution(int width, int height);

    // The part of the screen clear of notches and rounded corners, always within the screen. Until set it
    // is the whole screen and follows resolution changes.
    static Rect SafeArea();
    static bool SetSafeArea(const Rect& area);  // false for a negative or non-finite size
    static void ResetSafeArea();

    // Seconds without input before the display dims, or NeverSleep / SystemSetting.
    static int SleepTimeout();
    static bool SetSleepTimeout(int timeout);  // false for values below SystemSetting

    // The game is laid out for portrait; a desktop window resized wider than tall reads Landscape.
    static ScreenOrientation Orientation();

    // Raised after the width or height changed (the canvases re-lay out).
    static CallbackList<>& ResolutionChanged();
    // Raised after the effective safe area changed, including by a resolution change.
    static CallbackList<>& SafeAreaChanged();

    // Back to the headless defaults (a program restart); listeners are kept and told of changes. Each
    // runtime starts with them.
    static void ResetToDefaults();
};

}  // namespace Engine
