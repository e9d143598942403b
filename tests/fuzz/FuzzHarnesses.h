#pragma once
// The readers of outside input, each behind one function that takes the bytes of a file. The libFuzzer
// targets (targets/) call them with generated inputs; the ordinary test build replays the seed corpus and
// every crash input ever found (corpus/<target>/, regressions/<target>/) through the same functions.
//
// A harness returns false when an invariant of the reader does not hold (a loaded record that does not
// load again the same after a save, a parsed script that does not read back); a crash is a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Fuzz {

// The run record's loader, with the round trip: load, save, load gives the same file.
bool SaveFile(const std::uint8_t* data, std::size_t size);
// prefs.json, and the typed decoders of preference values (first byte 'p': a prefs.json; anything else:
// a stored string decoded as every array type).
bool Preferences(const std::uint8_t* data, std::size_t size);
// Scene, prefab and data-asset files; the first byte chooses which ('s', 'p', else a data asset).
bool AssetFile(const std::uint8_t* data, std::size_t size);
// The input-script parser, with the round trip: parse, write, parse gives the same recording.
bool InputScript(const std::uint8_t* data, std::size_t size);

struct Target {
    std::string_view name;  // the corpus folder and the fuzzer's name: fuzz_<name>
    bool (*run)(const std::uint8_t* data, std::size_t size);
};
inline constexpr Target kTargets[] = {
    {"save_file", &SaveFile},
    {"preferences", &Preferences},
    {"asset_file", &AssetFile},
    {"input_script", &InputScript},
};

}  // namespace Fuzz
