#pragma once
// The haptics package. This build has no vibration motor to drive: each play is logged
// ("[Services] Haptics: Play LightImpact") and recorded, so that tests can see what the game asked for; the record
// keeps only the latest plays, so a long session does not grow with it. Main thread only.
#include <cstddef>
#include <string_view>
#include <vector>

namespace Engine {

enum class HapticPreset {
    Selection = 0,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
    None
};

std::string_view ToString(HapticPreset preset);  // "LightImpact"; "Unknown" for a value outside the list

struct HapticPlay {
    HapticPreset preset = HapticPreset::None;
    bool fallbackVibration = false;
    bool controllerRumble = false;
    int controllerId = -1;

    friend bool operator==(const HapticPlay&, const HapticPlay&) = default;
};

class Haptics {
public:
    static constexpr int kAllControllers = -1;
    static constexpr std::size_t kRecordWindow = 256;  // plays the record is sure to hold

    // fallbackVibration: buzz plainly where the device has no haptic engine; controllerRumble: also rumble
    // game controllers, the one with controllerId or all of them (kAllControllers).
    static void Play(HapticPreset preset, bool fallbackVibration = false, bool controllerRumble = false,
                     int controllerId = kAllControllers);

    // The plays in the current runtime since it started or since the last ClearRecord, oldest first: all of
    // them up to kRecordWindow, and at least the last kRecordWindow beyond.
    static const std::vector<HapticPlay>& Played();
    static void ClearRecord();
};

}  // namespace Engine
