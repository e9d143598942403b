#pragma once
// The screen's metrics in physical units, and a notice when its aspect ratio changes (a rotation).
#include "VantorTools/Core/DesignPatterns/SingletonAutoInitialize.h"
#include "engine/Core/CallbackList.h"

namespace VantorTools::Core::Helpers {

class Device final : public DesignPatterns::SingletonAutoInitialize<Device> {
public:
    static constexpr float minTabletDiagonal = 6.5f;  // inches
    static constexpr float inchToCm = 2.54f;
    static constexpr float fallbackDpi = 160.0f;

    // Class-wide, as the design has it; each runtime starts from these.
    inline static float ratio = 0.0f;
    inline static float b_ratio = 0.0f;
    inline static Engine::CallbackList<> OnRatioChanged;
    // The engine renders at its full density; a build that scales to a fixed DPI changes the factor here.
    static constexpr float fixedDpiScaleFactor = 1.0f;

    static float Ratio() { return ratio; }
    // Screen width over the display's native width (1 when the native width is unknown).
    static float ResolutionDownScale();
    // The reported density (or fallbackDpi when none is reported) scaled with the resolution; always positive.
    static float ResolutionDpi();
    static float PxPerCm() { return ResolutionDpi() / inchToCm; }
    static float FixedTargetDpi();
    static float DeviceDiagonal();  // pixels
    // Physical diagonal under minTabletDiagonal inches.
    static bool IsPhone();
    static bool IsTablet() { return !IsPhone(); }

    void Awake() override;
    void Update() override;

private:
    static float ScreenRatio();
};

}  // namespace VantorTools::Core::Helpers
