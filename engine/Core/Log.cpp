/*
 * Sends each message down two independent paths: to the sinks, through the level check and the
 * repeat filter, and to the listeners, with neither. Settings, listeners, the open file and the
 * repeat counts live in one state created on first use. Repeats that were held back come out later
 * as summary lines, when EndFrame or FlushRepeats drains the filter into the same sinks.
 * LogCapture is an ordinary listener that stores what it hears and unsubscribes in its destructor.
 */
#include "engine/Core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "engine/Core/LogRepeatFilter.h"

namespace Engine {

namespace {

struct LogState {
    std::vector<std::pair<Log::ListenerId, Log::Listener>> listeners;
    Log::ListenerId nextId = 1;
    bool toStandardError = true;
    LogType sinkLevel = LogType::Debug;
    LogType consoleLevel = LogType::Log;
    std::unique_ptr<std::ofstream> file;
    LogRepeatFilter repeats;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Warning: return "warning: ";
        case LogType::Error: return "error: ";
        case LogType::Debug: return "debug: ";
        case LogType::Log: break;
    }
    return "";
}

// The console has a threshold of its own on top of the sink level: with the defaults a Debug
// message goes to the file but not to standard error.
void WriteToSinks(LogState& state, LogType type, std::string_view message) {
    if (state.toStandardError && type >= state.consoleLevel) std::cerr << Prefix(type) << message << '\n';
    if (state.file) {
        *state.file << Prefix(type) << message << '\n';
        state.file->flush();
    }
}

void WriteLines(LogState& state, const std::vector<LogRepeatFilter::Line>& lines) {
    for (const auto& line : lines) WriteToSinks(state, line.type, line.text);
}

}  // namespace

void Log::Debug(std::string_view message) { Write(LogType::Debug, message); }
void Log::Info(std::string_view message) { Write(LogType::Log, message); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message); }
void Log::Error(std::string_view message) { Write(LogType::Error, message); }

void Log::Write(LogType type, std::string_view message) {
    LogState& state = State();
    // The level is tested first, so a message below it takes no slot in the filter and is not
    // counted as a repeat.
    if (static_cast<int>(type) >= static_cast<int>(state.sinkLevel) && state.repeats.Admit(type, message)) {
        WriteToSinks(state, type, message);
    }
    if (state.listeners.empty()) return;
    const std::string text(message);
    // A snapshot: a listener may subscribe or unsubscribe while it is called.
    const auto listeners = state.listeners;
    for (const auto& [id, listener] : listeners) listener(text, type);
}

Log::ListenerId Log::AddMessageListener(Listener listener) {
    LogState& state = State();
    // Ids start at 1 and are not reused, so removing a stale id does nothing.
    const ListenerId id = state.nextId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveMessageListener(ListenerId id) {
    auto& listeners = State().listeners;
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetStandardErrorEnabled(bool enabled) { State().toStandardError = enabled; }

bool Log::SetLogFile(const std::string& path) {
    // The new file is opened before the old one is let go, so a failed open leaves logging as it
    // was.
    auto file = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*file) return false;
    State().file = std::move(file);
    return true;
}

void Log::EndFrame() {
    LogState& state = State();
    WriteLines(state, state.repeats.EndFrame());
}

void Log::FlushRepeats() {
    LogState& state = State();
    WriteLines(state, state.repeats.Flush());
}

void Log::CloseLogFile() {
    // The counted repeats must go out while the file is still open, or their summary would miss
    // it.
    FlushRepeats();
    State().file.reset();
}
void Log::SetSinkLevel(LogType minimum) { State().sinkLevel = minimum; }

void Log::SetConsoleLevel(LogType minimum) { State().consoleLevel = minimum; }

bool Log::ParseLevel(std::string_view name, LogType& level) {
    static constexpr std::pair<std::string_view, LogType> names[] = {
        {"debug", LogType::Debug}, {"info", LogType::Log}, {"warning", LogType::Warning}, {"error", LogType::Error}};
    for (const auto& [text, type] : names) {
        if (name == text) {
            // Written only on an exact, case-sensitive match; otherwise the caller's value stays.
            level = type;
            return true;
        }
    }
    return false;
}

// The listener captures this, so a capture must stay at one address; m_entries is declared before
// m_id and so exists when the listener is registered.
LogCapture::LogCapture()
    : m_id(Log::AddMessageListener([this](const std::string& message, LogType type) {
          m_entries.push_back({message, type});
      })) {}

LogCapture::~LogCapture() { Log::RemoveMessageListener(m_id); }

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.message.find(fragment) != std::string::npos; });
}

std::size_t LogCapture::Count(LogType type) const {
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [type](const Entry& e) { return e.type == type; }));
}

}  // namespace Engine
