/*
 * Follows recent messages by type and text, noting the frame each was last seen in and how many
 * repeats were held back. Admit fills the table during a frame; EndFrame and Flush drain it
 * through Take, which returns the summaries and forgets those entries.
 */
#include "engine/Core/LogRepeatFilter.h"

#include <algorithm>

namespace Engine {

bool LogRepeatFilter::Admit(LogType type, std::string_view message) {
    for (Entry& entry : m_entries) {
        if (entry.type == type && entry.message == message) {
            entry.lastFrame = m_frame;
            ++entry.repeats;
            return false;
        }
    }
    if (m_entries.size() < kTracked) m_entries.push_back({type, std::string(message), m_frame, 0});
    return true;
}

std::vector<LogRepeatFilter::Line> LogRepeatFilter::EndFrame() {
    std::vector<Line> lines = Take(false);
    // Advanced only after Take: a message last seen in frame 6 survives the end of frame 6 and is
    // summed up at the end of frame 7.
    ++m_frame;
    return lines;
}

std::vector<LogRepeatFilter::Line> LogRepeatFilter::Flush() { return Take(true); }

std::vector<LogRepeatFilter::Line> LogRepeatFilter::Take(bool all) {
    std::vector<Line> lines;
    if (m_entries.empty()) return lines;
    // Entries seen in the frame now ending still run; the others stopped a frame ago.
    auto stopped = [&](const Entry& entry) { return all || entry.lastFrame < m_frame; };
    for (const Entry& entry : m_entries) {
        // A message that came only once was already written in full, so it is dropped without a
        // summary.
        if (stopped(entry) && entry.repeats > 0)
            lines.push_back({entry.type, RepeatedText(entry.repeats, entry.message)});
    }
    std::erase_if(m_entries, stopped);
    return lines;
}

std::string LogRepeatFilter::RepeatedText(std::size_t count, std::string_view message) {
    return "[Log] repeated " + std::to_string(count) + " times: " + std::string(message);
}

}  // namespace Engine
