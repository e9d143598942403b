#pragma once
// The persistent data directory: where the save record, the preference store (prefs.json) and the
// analytics log (analytics.jsonl) live.
//
// Resolution, first match wins:
//   1. the directory given with SetOverride (the program's --data-dir option),
//   2. $XDG_DATA_HOME/quarro, when XDG_DATA_HOME is an absolute path (relative values are ignored, as the
//      XDG base directory rules ask),
//   3. $HOME/.local/share/quarro (HOME unset or empty: the home directory of the user's account entry),
//   4. ./quarro-data in the working directory, with a warning, when there is no home at all.
#include <filesystem>
#include <string_view>

namespace Engine {

class DataDirectory {
public:
    // A relative path is taken from the working directory of the moment. An empty path removes the
    // override. Either way the next Path() resolves afresh.
    static void SetOverride(const std::filesystem::path& directory);

    // The resolved directory, created (with its parents) on the first call after start or SetOverride.
    // When it cannot be created the error is logged once and the path is returned all the same, so that
    // the writes that follow fail with their own, specific messages.
    static std::filesystem::path Path();

    // Path() / name.
    static std::filesystem::path File(std::string_view name);

    // The resolution rule on explicit inputs, without the environment or the file system: null or empty
    // strings count as unset. Returns an empty path when neither the override nor a usable XDG_DATA_HOME
    // nor a home is given.
    static std::filesystem::path Resolve(const std::filesystem::path& override, const char* xdgDataHome,
                                         const char* home);
};

}  // namespace Engine
