/*
 * Replaces, reads and appends to files through POSIX calls, turning each failed call into one
 * message for the caller or the log. Atomic replacement goes through a temporary file that is
 * synced and then renamed, while TargetLock keeps threads of this process from sharing that
 * temporary. Appending goes through AppendOnlyFile, whose Open first repairs a last line without a
 * line break, so that new lines never run on from it. Temporaries carry the process id in their
 * names, which lets RemoveStaleTemporaries tell leftovers of dead processes from writes under way.
 */
#include "engine/Services/AtomicFile.h"

#include "engine/Core/Log.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <condition_variable>
#include <mutex>
#include <set>
#include <utility>

namespace Engine {

namespace {

// Reports a failure where the caller asked for it; always returns false.
bool Fail(std::string* error, const std::string& message) {
    if (error != nullptr) {
        *error = message;
    } else {
        Log::Error("[Files] " + message);
    }
    return false;
}

// The error number is a parameter so that callers can save errno before a cleanup call such as
// close or unlink overwrites it.
std::string Describe(const std::string& what, const std::filesystem::path& path, int errorNumber) {
    return what + " " + path.string() + ": " + std::strerror(errorNumber);
}

// 0 on success, else the errno of the failed write.
int WriteAll(int fd, std::string_view data) {
    // One write may take only part of the data: if 4 of 10 bytes go out, the next round sends the
    // remaining 6.
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            // A signal interrupted the call before anything was written; simply try again.
            if (errno == EINTR) continue;
            return errno;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    const std::filesystem::path parent = path.parent_path();
    // A bare name such as "prefs.json" has an empty parent, which open would refuse; "." names the
    // same folder.
    return parent.empty() ? std::filesystem::path(".") : parent;
}

// Makes the rename itself durable. Some file systems cannot sync a folder (EINVAL); the data is in place
// either way, so this is only worth a warning.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    if (::fsync(fd) != 0 && errno != EINVAL) {
        Log::Warning("[Files] " + Describe("cannot sync the folder", folder, errno));
    }
    ::close(fd);
}

// The temporaries are named after the process, so two threads writing the same target take turns; writes
// of different targets do not wait for each other (a save's fsync on the writer thread holds up no frame).
class TargetLock {
public:
    explicit TargetLock(std::filesystem::path target) : m_target(std::move(target)) {
        Targets& targets = BusyTargets();
        std::unique_lock lock(targets.mutex);
        // The condition is checked again after each wake-up, because a release of some other
        // target wakes this thread too.
        targets.released.wait(lock, [&] { return !targets.busy.contains(m_target); });
        targets.busy.insert(m_target);
    }
    ~TargetLock() {
        Targets& targets = BusyTargets();
        {
            // The inner scope frees the mutex before the notification, so a woken thread can take
            // it at once.
            const std::lock_guard lock(targets.mutex);
            targets.busy.erase(m_target);
        }
        // Waiters for different targets share one condition variable; waking just one could pick a
        // thread whose target is still busy.
        targets.released.notify_all();
    }
    TargetLock(const TargetLock&) = delete;
    TargetLock& operator=(const TargetLock&) = delete;

private:
    struct Targets {
        std::mutex mutex;
        std::condition_variable released;
        std::set<std::filesystem::path> busy;
    };
    static Targets& BusyTargets() {
        // process-wide: the temporaries are named after the process, so all its threads share this
        static Targets targets;
        return targets;
    }

    std::filesystem::path m_target;
};

}  // namespace

// For "prefs.json" in process 42 this gives "prefs.json.42.tmp". Staying in the target's folder
// keeps the rename within one file system, which rename requires. RemoveStaleTemporaries parses
// this pattern, so the two must change together.
std::filesystem::path AtomicTemporaryPath(const std::filesystem::path& target) {
    std::filesystem::path temporary = target;
    temporary += ".";
    temporary += std::to_string(::getpid());
    temporary += ".tmp";
    return temporary;
}

int RemoveStaleTemporaries(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code error;
    // The error_code forms keep the iteration from throwing; an error ends the loop with the count
    // so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        constexpr std::string_view suffix = ".tmp";
        if (name.size() <= suffix.size() || !name.ends_with(suffix)) continue;
        const std::string stem = name.substr(0, name.size() - suffix.size());
        // For "prefs.json.42.tmp" the stem is "prefs.json.42"; its last dot, at index 10,
        // separates the name from the digits "42".
        const std::size_t dot = stem.rfind('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == stem.size()) continue;
        const std::string digits = stem.substr(dot + 1);
        // Nine digits give at most 999999999, which fits a 32-bit pid, so neither stol nor the
        // cast can overflow.
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
        // Signal 0 delivers nothing and only asks whether the process exists. Pid 0 must be ruled
        // out before that call, since kill would take it as the caller's whole process group.
        const pid_t pid = static_cast<pid_t>(std::stol(digits));
        // A live process (or one we may not signal) may be in the middle of its write.
        if (pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM) continue;
        // A separate error code, because a file that vanishes during the scan should be skipped,
        // while an error in the loop's own code ends the scan.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        if (::unlink(it->path().c_str()) == 0) {
            ++removed;
        } else {
            Log::Warning("[Files] " + Describe("cannot remove the stale temporary file", it->path(), errno));
        }
    }
    if (removed > 0) {
        Log::Info("[Files] removed " + std::to_string(removed) + " stale temporary file" + (removed == 1 ? "" : "s") +
                  " from " + folder.string());
    }
    return removed;
}

bool WriteAtomically(const std::filesystem::path& target, std::string_view contents, std::string* error) {
    const std::filesystem::path temporary = AtomicTemporaryPath(target);
    // Held until the function returns, so a second thread cannot truncate the temporary between
    // its creation and the rename.
    const TargetLock lock(target);

    // O_TRUNC drops whatever an earlier process with the same id may have left under this name.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return Fail(error, Describe("cannot create the temporary file", temporary, errno));

    int failure = WriteAll(fd, contents);
    // The data must be on disk before the rename; otherwise a power loss could leave the new name
    // pointing at missing contents.
    if (failure == 0 && ::fsync(fd) != 0) failure = errno;
    // The descriptor is closed after a failure too, but the first error is the one reported.
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure != 0) {
        ::unlink(temporary.c_str());
        return Fail(error, Describe("cannot write", temporary, failure));
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.c_str());
        return Fail(error, Describe("cannot replace", target, renameError));
    }
    SyncFolder(FolderOf(target));
    return true;
}

bool AppendLine(const std::filesystem::path& path, std::string_view line, std::string* error) {
    AppendOnlyFile file;
    return file.Open(path, error) && file.AppendLine(line, error);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail(error, Describe("cannot open", path, errno));
        return std::nullopt;
    }
    std::string contents;
    struct stat info {};
    // The size is only a hint to avoid regrowing; the loop reads to the end, so a file that grows
    // or reports size 0 is still read whole.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) contents.reserve(static_cast<std::size_t>(info.st_size));

    char buffer[16384];
    while (true) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            const int readError = errno;
            ::close(fd);
            Fail(error, Describe("cannot read", path, readError));
            return std::nullopt;
        }
        contents.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return contents;
}

bool MoveAside(const std::filesystem::path& path, std::string_view suffix, std::string* error) {
    std::filesystem::path aside = path;
    aside += std::string(suffix);
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        return Fail(error, Describe("cannot move " + path.string() + " aside to", aside, errno));
    }
    return true;
}

namespace {

// When the file's last line has no line break, moves that line to "<path>.bad" and truncates the file
// after its last whole line. True when the file now ends in a whole line (also when it already did).
bool CutTornLastLine(int fd, const std::filesystem::path& path, off_t size) {
    // The caller's descriptor is write-only, so reading needs one of its own.
    const int reader = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (reader < 0) return false;
    char block[4096];
    off_t cut = 0;  // where the torn line starts
    bool torn = false;
    // Walks back from the end a block at a time until a line break turns up. With 5000 bytes the
    // blocks are 904 to 5000, then 0 to 904. If none is found, cut stays 0 and the whole file is
    // the torn line.
    for (off_t end = size; end > 0;) {
        const off_t start = end > static_cast<off_t>(sizeof block) ? end - static_cast<off_t>(sizeof block) : 0;
        const ssize_t count = ::pread(reader, block, static_cast<std::size_t>(end - start), start);
        if (count != end - start) {
            ::close(reader);
            return false;
        }
        if (end == size && block[count - 1] == '\n') {
            ::close(reader);
            return true;
        }
        torn = true;
        const void* found = ::memrchr(block, '\n', static_cast<std::size_t>(count));
        if (found != nullptr) {
            // The torn line starts just after the break: in "ab\ncd" the break is at 2, so cut is
            // 3.
            cut = start + (static_cast<const char*>(found) - block) + 1;
            break;
        }
        end = start;
    }
    if (!torn) {
        ::close(reader);
        return true;
    }
    std::filesystem::path aside = path;
    aside += ".bad";
    // O_APPEND adds to lines set aside earlier instead of overwriting them.
    const int keeper = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    bool kept = keeper >= 0;
    for (off_t at = cut; kept && at < size;) {
        const ssize_t count = ::pread(reader, block, std::min(sizeof block, static_cast<std::size_t>(size - at)), at);
        // Reading nothing counts as a failure, which ends the loop instead of repeating it at the
        // same offset.
        kept = count > 0 && WriteAll(keeper, std::string_view(block, static_cast<std::size_t>(count))) == 0;
        at += count > 0 ? count : 0;
    }
    // The copy is synced before the file is shortened, so a crash in between can duplicate the
    // torn line but not lose it.
    kept = kept && WriteAll(keeper, "\n") == 0 && ::fsync(keeper) == 0;
    if (keeper >= 0) ::close(keeper);
    ::close(reader);
    if (!kept || ::ftruncate(fd, cut) != 0) return false;
    Log::Warning("[Files] " + path.string() + " ended in a cut line; it was moved to " + aside.filename().string());
    return true;
}

}  // namespace

AppendOnlyFile::~AppendOnlyFile() { Close(); }

bool AppendOnlyFile::Open(const std::filesystem::path& path, std::string* error) {
    Close();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return Fail(error, Describe("cannot open", path, errno));

    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0 && !CutTornLastLine(fd, path, info.st_size)) {
        // Keep the torn line where it is rather than lose it; the next line starts fresh.
        const int failure = WriteAll(fd, "\n");
        if (failure != 0) {
            ::close(fd);
            return Fail(error, Describe("cannot write", path, failure));
        }
    }
    // The members are set only once everything succeeded; after a failed Open the object stays
    // closed.
    m_fd = fd;
    m_path = path;
    return true;
}

bool AppendOnlyFile::AppendLine(std::string_view line, std::string* error) {
    if (m_fd < 0) return Fail(error, "cannot append a line: no file is open");
    // An embedded break would turn one record into two lines for whoever reads the file back.
    if (line.find_first_of("\r\n") != std::string_view::npos) {
        return Fail(error, "cannot append to " + m_path.string() + ": the line contains a line break");
    }
    // Text and break are joined first so that a single write can carry both. The buffer is a
    // member so its memory is reused from line to line.
    m_buffer.assign(line);
    m_buffer += '\n';
    const int failure = WriteAll(m_fd, m_buffer);
    if (failure != 0) return Fail(error, Describe("cannot write", m_path, failure));
    return true;
}

void AppendOnlyFile::Close() {
    if (m_fd >= 0) ::close(m_fd);
    // Marks the file closed, so a second Close or the destructor does not close a descriptor
    // number that may since belong to another file.
    m_fd = -1;
}

}  // namespace Engine
