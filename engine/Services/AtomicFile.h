#pragma once
// Writing files so that a crash or a full disk never leaves half a file behind.
//
// Every operation returns false (or an empty optional) on failure. The reason, one line naming the path
// and the system's word for what went wrong, goes to *error when the caller passes one, else to the log.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Replaces `target` with `contents`: writes a temporary file beside it (AtomicTemporaryPath), flushes and
// fsyncs it, renames it over the target and fsyncs the folder. On any failure the old target is left as it
// was and the temporary file is removed. The folder must exist. Atomic writes of one target within the
// process take turns, so two threads writing it do not share a temporary file; other targets do not wait.
bool WriteAtomically(const std::filesystem::path& target, std::string_view contents, std::string* error = nullptr);

// "<target>.<process id>.tmp": the temporary file WriteAtomically uses for `target`.
std::filesystem::path AtomicTemporaryPath(const std::filesystem::path& target);

// Removes the temporary files that WriteAtomically left in `folder` (not below it) when a process died
// between creating and renaming them: regular files named "<name>.<process id>.tmp" whose process is
// neither this one nor alive. Returns how many were removed; failures are logged and skipped.
int RemoveStaleTemporaries(const std::filesystem::path& folder);

// Opens `path` (created when missing), appends `line` and a line break with one write, closes.
// `line` must not contain a line break.
bool AppendLine(const std::filesystem::path& path, std::string_view line, std::string* error = nullptr);

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error = nullptr);

// Renames `path` to `path` + `suffix` (prefs.json -> prefs.json.bad), replacing an older file of that name.
bool MoveAside(const std::filesystem::path& path, std::string_view suffix, std::string* error = nullptr);

// An append-only log kept open between lines. Each line goes to the system in a single write as soon as
// it is appended, so a crash of the program loses at most the line being written. Opening a file whose
// last line was cut short (a crash, a full disk) cuts it off and appends it, with a line break, to
// "<path>.bad", so that every line of the file is whole; should that fail, a fresh line is started after
// it instead, so the damage stays on that one line.
class AppendOnlyFile {
public:
    AppendOnlyFile() = default;
    ~AppendOnlyFile();
    AppendOnlyFile(const AppendOnlyFile&) = delete;
    AppendOnlyFile& operator=(const AppendOnlyFile&) = delete;

    bool Open(const std::filesystem::path& path, std::string* error = nullptr);  // closes any open file first
    bool AppendLine(std::string_view line, std::string* error = nullptr);        // `line` without line breaks
    void Close();

    bool IsOpen() const { return m_fd >= 0; }
    const std::filesystem::path& Path() const { return m_path; }

private:
    int m_fd = -1;
    std::filesystem::path m_path;
    std::string m_buffer;
};

}  // namespace Engine
