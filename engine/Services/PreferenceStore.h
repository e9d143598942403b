#pragma once
// The player's preferences: ints, floats and strings by key, kept between launches in prefs.json in the
// data directory. Main thread only.
//
// A key holds one value of one type; setting a value of another type replaces it, and a Get of another
// type than the stored one returns the default. Keys and strings are UTF-8 and may hold any character,
// quotes, line breaks and NUL included; invalid UTF-8 given to a setter is stored with each bad byte
// replaced by U+FFFD (and a warning), so that what Get returns is what the file will hold.
// Floats come back bit for bit, negative zero and infinities included; a NaN comes back as a NaN.
//
// prefs.json, written whole by Save (atomically, so a crash leaves the old file or the new one):
//   {
//     "version": 1,
//     "entries": {
//       "AppVersion": {"string": "0.1.0"},
//       "MusicVolume": {"float": 0.8},
//       "VibrationEnabled": {"int": 1}
//     }
//   }
// One entry a line, sorted by key. Each entry is an object with exactly one member: "int" (a JSON integer
// in the 32-bit range), "float" (a JSON number, written as the shortest decimal that reads back as the
// same float, or one of the strings "inf", "-inf", "nan") or "string". Any other version is not read.
//
// A prefs.json that cannot be read or does not have this shape is moved aside to prefs.json.bad (replacing
// an older one) with one error naming the file and the place, and the store starts empty. Should even the
// move fail, Save refuses to overwrite the file until a Load succeeds, so nothing a person could still
// rescue is lost.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

class PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.json";
    static constexpr const char* kAsideSuffix = ".bad";

    // A store kept in DataDirectory::File("prefs.json"), resolved at each Save and Load.
    PreferenceStore() = default;
    // A store kept in `file`.
    explicit PreferenceStore(std::filesystem::path file);

    // The current runtime's store, which the game's preferences use; SetCurrent(nullptr) goes back to the
    // runtime's built-in one. Each runtime starts with a fresh built-in store.
    static PreferenceStore& Current();
    static void SetCurrent(PreferenceStore* store);

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every entry to the file; false (and an error in the log) when it cannot.
    bool Save();
    // Replaces the entries with the file's. A missing file is a first launch: empty store, true.
    // Unreadable or corrupt: see above; false.
    bool Load();

    std::filesystem::path FilePath() const;
    bool HasUnsavedChanges() const { return m_unsaved; }
    std::size_t Count() const { return m_entries.size(); }

private:
    using Value = std::variant<int, float, std::string>;

    void Set(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;
    std::string ToJson() const;
    bool FromJson(std::string_view text, std::string& problem);

    std::filesystem::path m_file;  // empty: the data directory's prefs.json
    std::map<std::string, Value, std::less<>> m_entries;
    bool m_unsaved = false;
    bool m_fileNeedsRescue = false;
};

}  // namespace Engine
