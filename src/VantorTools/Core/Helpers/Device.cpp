/*
 * Derives screen ratio, effective DPI and a phone-or-tablet decision from the engine's screen
 * values, and watches the ratio for changes. Awake records the starting ratio and Update compares
 * against it each time it runs, invoking OnRatioChanged on a difference.
 */
#include "VantorTools/Core/Helpers/Device.h"

#include <cmath>

#include "engine/Core/RuntimeInitialize.h"
#include "engine/Input/Screen.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::Core::Helpers {

namespace {
[[maybe_unused]] const bool g_ratioResetsWithEachRuntime =
    Engine::RuntimeInitialize::Register(Engine::InitializePhase::RuntimeStart, 0, [] {
        Device::ratio = 0.0f;
        Device::b_ratio = 0.0f;
        // Clearing the listeners keeps those of an earlier runtime from being called in the next
        // one.
        Device::OnRatioChanged.Clear();
    });
}  // namespace

float Device::ScreenRatio() {
    const int height = Engine::Screen::Height();
    return height > 0 ? static_cast<float>(Engine::Screen::Width()) / static_cast<float>(height) : 0.0f;
}

float Device::ResolutionDownScale() {
    const int native = Engine::Screen::NativeWidth();
    if (native <= 0) return 1.0f;
    return static_cast<float>(Engine::Screen::Width()) / static_cast<float>(native);
}

float Device::ResolutionDpi() {
    const float reported = Engine::Screen::Dpi();
    // Rendering below native width lowers the effective DPI: 400 reported at 540 of 1080 pixels
    // gives 200.
    const float dpi = (reported > 0.0f && std::isfinite(reported) ? reported : fallbackDpi) * ResolutionDownScale();
    // A width of 0 would scale the DPI to 0, so the unscaled fallback is returned, keeping the
    // division in IsPhone valid.
    return dpi > 0.0f && std::isfinite(dpi) ? dpi : fallbackDpi;
}

float Device::FixedTargetDpi() {
    return fixedDpiScaleFactor > 0.0f ? ResolutionDpi() / fixedDpiScaleFactor : ResolutionDpi();
}

float Device::DeviceDiagonal() {
    const auto width = static_cast<float>(Engine::Screen::Width());
    const auto height = static_cast<float>(Engine::Screen::Height());
    return std::sqrt(width * width + height * height);
}

// Pixels divided by dots per inch give inches; a diagonal exactly at the limit is not a phone.
bool Device::IsPhone() { return DeviceDiagonal() / ResolutionDpi() < minTabletDiagonal; }

void Device::Awake() {
    SingletonAutoInitialize::Awake();
    // Without this starting value the first Update would report a change from 0.
    ratio = ScreenRatio();
}

void Device::Update() {
    b_ratio = ScreenRatio();
    if (b_ratio != ratio) {
        // Stored before the call, so listeners that read ratio see the new value.
        ratio = b_ratio;
        OnRatioChanged.Invoke();
    }
}

}  // namespace VantorTools::Core::Helpers

ENGINE_REGISTER(VantorTools::Core::Helpers::Device) {}
