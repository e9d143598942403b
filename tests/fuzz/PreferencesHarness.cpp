/*
 * The first byte selects the check and the rest is its input: either a whole preferences file that
 * is loaded and saved twice, or one string that is given to every decoder. Both checks compare the
 * written form with itself after another round, not with the input, which may be spelled
 * differently. Their files lie in the scratch folder of the process.
 */
#include "FuzzHarnesses.h"
#include "FuzzScratch.h"

#include "PrefsProperty/PrefsX.h"
#include "engine/Core/Runtime.h"
#include "engine/Services/PreferenceStore.h"

namespace Fuzz {

namespace {

using PrefsProperty::PrefsX;
// Every value is stored under this one key, so each write replaces the last.
constexpr std::string_view kKey = "k";

// Decoding what encoding a decoded value gives must give that encoding again, bit for bit.
template <typename Get, typename Set>
bool ReencodesStably(Engine::PreferenceStore& store, Get get, Set set) {
    const auto decoded = get(kKey);
    // Nothing was decoded, so there is no encoding to compare.
    if (decoded.empty()) return true;
    set(kKey, decoded);
    // This encoding, and not the raw input, is the reference for the second round.
    const std::string first = store.GetString(kKey);
    set(kKey, get(kKey));
    return store.GetString(kKey) == first;
}

bool StoredFile(std::string_view contents) {
    const std::filesystem::path path = ScratchFolder() / "prefs.json";
    WriteFile(path, contents);
    Engine::PreferenceStore store(path);
    // A file that does not load is fine, but once it has loaded, a failed save or reload counts as
    // broken.
    if (!store.Load()) return true;
    if (!store.Save()) return false;
    const std::string saved = ReadFile(path);
    Engine::PreferenceStore again(path);
    if (!again.Load() || !again.Save()) return false;
    return ReadFile(path) == saved;
}

bool StoredString(std::string_view text) {
    Engine::Runtime runtime;  // the decoders read the current runtime's store
    Engine::PreferenceStore store(ScratchFolder() / "decoders.json");
    Engine::PreferenceStore::SetCurrent(&store);
    store.SetString(kKey, text);
    const std::string stored = store.GetString(kKey);
    (void)PrefsX::GetVector2(kKey);
    (void)PrefsX::GetVector3(kKey);
    (void)PrefsX::GetQuaternion(kKey);
    (void)PrefsX::GetColor(kKey);
    bool ok = true;
    auto check = [&](auto get, auto set) {
        // The check before has overwritten the key with its own encoding, so the input is put back
        // for each type.
        store.SetString(kKey, stored);
        // The call stands left of && so that it runs for every type, even after one has failed.
        ok = ReencodesStably(store, get, set) && ok;
    };
    check([](std::string_view k) { return PrefsX::GetFloatArray(k); }, &PrefsX::SetFloatArray);
    check([](std::string_view k) { return PrefsX::GetIntArray(k); }, &PrefsX::SetIntArray);
    check([](std::string_view k) { return PrefsX::GetBoolArray(k); }, &PrefsX::SetBoolArray);
    check([](std::string_view k) { return PrefsX::GetStringArray(k); }, &PrefsX::SetStringArray);
    check([](std::string_view k) { return PrefsX::GetVector2Array(k); }, &PrefsX::SetVector2Array);
    check([](std::string_view k) { return PrefsX::GetVector3Array(k); }, &PrefsX::SetVector3Array);
    check([](std::string_view k) { return PrefsX::GetQuaternionArray(k); }, &PrefsX::SetQuaternionArray);
    check([](std::string_view k) { return PrefsX::GetColorArray(k); }, &PrefsX::SetColorArray);
    return ok;
}

}  // namespace

bool Preferences(const std::uint8_t* data, std::size_t size) {
    QuietLog();
    if (size == 0) return true;
    // The empty input was dealt with above, so size - 1 cannot wrap around.
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    return data[0] == 'p' ? StoredFile(rest) : StoredString(rest);
}

}  // namespace Fuzz
