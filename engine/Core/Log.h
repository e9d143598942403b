#pragma once
// The engine's log: every message goes to the sinks (standard error, an optional file) and to the
// message listeners (the debug inspector's log view, tests that check what was said).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// In rising order: Debug is the engine's and the game's chatter (what was attacked, which haptic played), Log
// the information a player may want to see.
enum class LogType { Debug, Log, Warning, Error };

class Log {
public:
    using Listener = std::function<void(const std::string& message, LogType type)>;
    using ListenerId = std::uint64_t;

    static void Debug(std::string_view message);
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogType type, std::string_view message);

    // The message event; listeners are called in subscription order, on the thread that logged.
    static ListenerId AddMessageListener(Listener listener);
    static void RemoveMessageListener(ListenerId id);

    // Sinks. Standard error is on by default; tests turn it off to keep their output readable.
    static void SetStandardErrorEnabled(bool enabled);
    static bool SetLogFile(const std::string& path);  // false if the file cannot be opened
    static void CloseLogFile();
    // Messages below this type are not written to the sinks (listeners still hear them).
    static void SetSinkLevel(LogType minimum);
    // Standard error shows this type and above (information by default); the log file keeps everything.
    static void SetConsoleLevel(LogType minimum);
    // "debug", "info", "warning" or "error"; false for anything else.
    static bool ParseLevel(std::string_view name, LogType& level);

    // A message repeated on consecutive frames reaches the sinks once, then as one "repeated N times" line
    // when it stops (LogRepeatFilter.h). The runtime ends each frame; FlushRepeats writes what is counted.
    static void EndFrame();
    static void FlushRepeats();
};

// Collects every message logged during its lifetime; for tests and tools.
class LogCapture {
public:
    struct Entry {
        std::string message;
        LogType type;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return m_entries; }
    bool Contains(std::string_view fragment) const;
    std::size_t Count(LogType type) const;
    void Clear() { m_entries.clear(); }

private:
    std::vector<Entry> m_entries;
    Log::ListenerId m_id;
};

}  // namespace Engine
