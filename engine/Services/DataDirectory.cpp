/*
 * Picks the folder for persistent files, creates it and remembers the answer for the current
 * runtime. Path() does this once: it gathers the override and the environment, lets Resolve
 * choose, creates the folder and caches the result in DirectoryState, whose mutex guards both the
 * override and the cache. SetOverride clears the cache, so a path handed out earlier may differ
 * from the next one.
 */
#include "engine/Services/DataDirectory.h"

#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"
#include "engine/Core/Runtime.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace Engine {

namespace {

constexpr const char* kFolderName = "quarro";

struct DirectoryState final : RuntimeService {
    std::mutex mutex;
    std::filesystem::path override;
    std::optional<std::filesystem::path> resolved;
};

DirectoryState& State() { return Runtime::Current().Service<DirectoryState>(); }

bool IsSet(const char* value) { return value != nullptr && value[0] != '\0'; }

std::string AccountHome() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when the system names no limit, hence the fallback size.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
    // pw_dir points into the local buffer, so the text is copied before the buffer goes away.
    return IsSet(found->pw_dir) ? std::string(found->pw_dir) : std::string();
}

std::filesystem::path ResolveFromEnvironment(const std::filesystem::path& override, std::string& warning) {
    const char* home = std::getenv("HOME");
    // Declared outside the if because home may point into it until Resolve has run. Without an
    // account home it stays empty, which Resolve counts as unset.
    std::string accountHome;
    if (!IsSet(home)) {
        accountHome = AccountHome();
        home = accountHome.c_str();
    }
    std::filesystem::path directory = DataDirectory::Resolve(override, std::getenv("XDG_DATA_HOME"), home);
    if (directory.empty()) {
        std::error_code error;
        // If the working directory cannot be read, current_path gives an empty path and the result
        // is the relative "quarro-data".
        directory = std::filesystem::current_path(error) / "quarro-data";
        warning = "no home directory; keeping data in " + directory.string();
    }
    return directory;
}

}  // namespace

std::filesystem::path DataDirectory::Resolve(const std::filesystem::path& override, const char* xdgDataHome,
                                             const char* home) {
    if (!override.empty()) return override;
    if (IsSet(xdgDataHome) && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / kFolderName;
    }
    if (IsSet(home)) return std::filesystem::path(home) / ".local" / "share" / kFolderName;
    return {};
}

void DataDirectory::SetOverride(const std::filesystem::path& directory) {
    DirectoryState& state = State();
    const std::lock_guard lock(state.mutex);
    // Made absolute now, so that a later change of the working directory does not move the data.
    std::error_code error;
    state.override = directory.empty() ? directory : std::filesystem::absolute(directory, error);
    // On failure absolute gives an empty path, which would count as no override, so the path is
    // kept as given.
    if (error) state.override = directory;
    state.resolved.reset();
}

std::filesystem::path DataDirectory::Path() {
    DirectoryState& state = State();
    std::string failure;
    std::string warning;
    std::filesystem::path directory;
    {
        const std::lock_guard lock(state.mutex);
        if (state.resolved) return *state.resolved;
        directory = ResolveFromEnvironment(state.override, warning);
        std::error_code error;
        std::filesystem::create_directories(directory, error);
        // A plain file of that name must not pass as the folder. The second !error keeps an error
        // from is_directory itself from being overwritten.
        if (!error && !std::filesystem::is_directory(directory, error) && !error) {
            error = std::make_error_code(std::errc::not_a_directory);
        }
        if (error) failure = error.message();
        state.resolved = directory;
    }
    // Logged outside the lock: a log listener may well want a file in this directory.
    if (!warning.empty()) LogTags::Services.Warning(warning);
    if (!failure.empty()) {
        LogTags::Services.Error("cannot create the data directory " + directory.string() + ": " + failure);
    }
    return directory;
}

// The name has to be relative: joining an absolute one would discard the data directory.
std::filesystem::path DataDirectory::File(std::string_view name) { return Path() / name; }

}  // namespace Engine
