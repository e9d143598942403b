/*
 * Stands in for a haptic motor by keeping a list of the requested plays and writing a debug line
 * for each. The list belongs to the current runtime, so Play, Played and ClearRecord all work on
 * the same vector and a new runtime starts with its own.
 */
#include "engine/Services/Haptics.h"

#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"
#include "engine/Core/Runtime.h"

#include <string>

namespace Engine {

namespace {

struct HapticRecord final : RuntimeService {
    std::vector<HapticPlay> plays;
};

std::vector<HapticPlay>& Record() { return Runtime::Current().Service<HapticRecord>().plays; }

}  // namespace

std::string_view ToString(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection: return "Selection";
        case HapticPreset::Success: return "Success";
        case HapticPreset::Warning: return "Warning";
        case HapticPreset::Failure: return "Failure";
        case HapticPreset::LightImpact: return "LightImpact";
        case HapticPreset::MediumImpact: return "MediumImpact";
        case HapticPreset::HeavyImpact: return "HeavyImpact";
        case HapticPreset::RigidImpact: return "RigidImpact";
        case HapticPreset::SoftImpact: return "SoftImpact";
        case HapticPreset::None: return "None";
    }
    // Reached only by a value cast from outside the enumerators. With no default case, compilers
    // can warn when a new preset has no name here.
    return "Unknown";
}

void Haptics::Play(HapticPreset preset, bool fallbackVibration, bool controllerRumble, int controllerId) {
    // Trimming waits for 512 plays, then keeps the newest 256, and the push below makes 257.
    std::vector<HapticPlay>& record = Record();
    // Dropping the older half at once keeps the cost of a play constant on average.
    if (record.size() >= 2 * kRecordWindow) record.erase(record.begin(), record.end() - kRecordWindow);
    record.push_back({preset, fallbackVibration, controllerRumble, controllerId});

    std::string line = "Haptics: Play ";
    line += ToString(preset);
    if (ToString(preset) == "Unknown") line += " (" + std::to_string(static_cast<int>(preset)) + ")";
    if (fallbackVibration) line += ", fallback vibration";
    if (controllerRumble) {
        line += controllerId == kAllControllers ? ", rumble on all controllers"
                                                : ", rumble on controller " + std::to_string(controllerId);
    }
    LogTags::Services.Debug(line);
}

// This is the live vector, not a copy: a later Play may move its elements, so do not hold
// iterators across one.
const std::vector<HapticPlay>& Haptics::Played() { return Record(); }

void Haptics::ClearRecord() { Record().clear(); }

}  // namespace Engine
