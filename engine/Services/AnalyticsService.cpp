/*
 * Turns analytics calls into event records, keeps the latest ones in memory and appends each as a
 * JSON line to a file. The event methods clean their strings, fill in an AnalyticsEvent and hand
 * it to Record, which numbers it, passes it to WriteLine while file output is on, and then stores
 * it. The file is opened by the first event that needs it, and m_failureReported keeps a run of
 * failed writes down to one logged error.
 */
#include "engine/Services/AnalyticsService.h"

#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"
#include "engine/Core/ReplaceableService.h"
#include "engine/Services/DataDirectory.h"
#include "engine/Services/JsonText.h"

namespace Engine {

namespace {

// Valid text is moved through as it is; only text with invalid bytes pays for a repaired copy.
std::string ValidText(std::string&& text) {
    return JsonText::IsValidUtf8(text) ? std::move(text) : JsonText::SanitizeUtf8(text);
}

void AppendJsonLine(std::string& out, const AnalyticsEvent& event) {
    if (event.kind == AnalyticsEvent::Kind::Design) {
        out += "{\"kind\":\"design\",\"id\":";
        JsonText::AppendString(out, event.id);
        if (event.value) {
            out += ",\"value\":";
            JsonText::AppendFloat(out, *event.value);
        }
    } else {
        // The status goes in without escaping because ToString yields only fixed plain words;
        // caller text goes through AppendString.
        out += "{\"kind\":\"progression\",\"status\":\"";
        out += ToString(event.status);
        out += "\",\"progression\":[";
        for (std::size_t i = 0; i < event.progression.size(); ++i) {
            if (i > 0) out += ',';
            JsonText::AppendString(out, event.progression[i]);
        }
        out += ']';
    }
    out += ",\"seq\":";
    out += std::to_string(event.sequence);
    out += '}';
}

}  // namespace

std::string_view ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "start";
        case ProgressionStatus::Complete: return "complete";
        case ProgressionStatus::Fail: return "fail";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "unknown";
}

AnalyticsService::AnalyticsService(std::filesystem::path file) : m_file(std::move(file)) {}

AnalyticsService& AnalyticsService::Current() {
    return Runtime::Current().Service<ReplaceableService<AnalyticsService>>().Get();
}

void AnalyticsService::SetCurrent(AnalyticsService* service) {
    Runtime::Current().Service<ReplaceableService<AnalyticsService>>().Replace(service);
}

std::filesystem::path AnalyticsService::FilePath() const {
    return m_file.empty() ? DataDirectory::File(kFileName) : m_file;
}

void AnalyticsService::DesignEvent(std::string id) {
    AnalyticsEvent event;
    event.kind = AnalyticsEvent::Kind::Design;
    event.id = ValidText(std::move(id));
    Record(std::move(event));
}

void AnalyticsService::DesignEvent(std::string id, float value) {
    AnalyticsEvent event;
    event.kind = AnalyticsEvent::Kind::Design;
    event.id = ValidText(std::move(id));
    event.value = value;
    Record(std::move(event));
}

void AnalyticsService::ProgressionEvent(ProgressionStatus status, std::string progression1, std::string progression2) {
    AnalyticsEvent event;
    event.kind = AnalyticsEvent::Kind::Progression;
    event.status = status;
    event.progression.reserve(progression2.empty() ? 1 : 2);
    event.progression.push_back(ValidText(std::move(progression1)));
    if (!progression2.empty()) event.progression.push_back(ValidText(std::move(progression2)));
    Record(std::move(event));
}

void AnalyticsService::Record(AnalyticsEvent event) {
    // The number is taken before the write, so an event whose line fails still uses one and leaves
    // a gap in the file.
    event.sequence = m_nextSequence++;
    if (m_fileOutput) WriteLine(event);
    // Making room first keeps the window at its limit: event 1025 pushes out the first. Testing
    // for equality is enough because events are added only here, one at a time.
    if (m_events.size() == kMemoryWindow) m_events.pop_front();
    m_events.push_back(std::move(event));
}

void AnalyticsService::WriteLine(const AnalyticsEvent& event) {
    std::string error;
    // A failed open leaves the file closed, so the next event tries again.
    if (!m_output.IsOpen() && !m_output.Open(FilePath(), &error)) {
        if (!m_failureReported) {
            LogTags::Services.Error("Analytics: " + error + "; events are kept in memory only");
            m_failureReported = true;
        }
        return;
    }
    m_line.clear();
    AppendJsonLine(m_line, event);
    if (!m_output.AppendLine(m_line, &error)) {
        m_output.Close();  // reopened at the next event, in case the trouble has passed
        if (!m_failureReported) {
            LogTags::Services.Error("Analytics: " + error + "; events are kept in memory only");
            m_failureReported = true;
        }
        return;
    }
    // A line got through after a reported failure: say so once and arm the report for the next
    // failure.
    if (m_failureReported) {
        LogTags::Services.Info("Analytics: writing to " + m_output.Path().string() + " again");
        m_failureReported = false;
    }
}

void AnalyticsService::SetFileOutputEnabled(bool enabled) {
    m_fileOutput = enabled;
    // After switching back on, WriteLine finds the file closed and reopens it.
    if (!enabled) m_output.Close();
}

std::string AnalyticsService::ToJsonLine(const AnalyticsEvent& event) {
    std::string line;
    AppendJsonLine(line, event);
    return line;
}

}  // namespace Engine
