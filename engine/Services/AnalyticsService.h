#pragma once
// The analytics service. This build sends nothing anywhere: every event is kept in memory (for tests and
// the debug inspector) and appended to analytics.jsonl in the data directory, one JSON object a line:
//   {"kind":"design","id":"Time:Level_0007","value":12.5,"seq":3}
//   {"kind":"design","id":"Level_0007:custom_item:sword","seq":4}
//   {"kind":"progression","status":"start","progression":["Level_0007"],"seq":5}
//   {"kind":"progression","status":"complete","progression":["Level_0007","Part_0001"],"seq":6}
// "value" appears only on design events that have one, written so that reading it as a double and
// narrowing to float gives the float that was sent (non-finite values as "inf", "-inf", "nan").
// "seq" counts the events of one program run from 1; it tells whether lines went missing.
// Identifiers are UTF-8; invalid bytes are replaced by U+FFFD before the event is kept.
//
// Each line reaches the system as soon as its event is sent, so a crash loses at most that line. A file
// that cannot be written is reported once; the last events are still kept in memory. Main thread only.
#include "engine/Services/AtomicFile.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class ProgressionStatus { Start, Complete, Fail };

std::string_view ToString(ProgressionStatus status);  // "start", "complete", "fail"

struct AnalyticsEvent {
    enum class Kind { Design, Progression };

    std::uint64_t sequence = 0;
    Kind kind = Kind::Design;
    std::string id;                                       // design events
    std::optional<float> value;                           // design events that carry one
    ProgressionStatus status = ProgressionStatus::Start;  // progression events
    std::vector<std::string> progression;                 // progression events: one or two names
};

class AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // A service writing DataDirectory::File("analytics.jsonl"), resolved at its first written event.
    AnalyticsService() = default;
    // A service writing `file`.
    explicit AnalyticsService(std::filesystem::path file);

    // The current runtime's service, which the game reports to; SetCurrent(nullptr) goes back to the
    // runtime's built-in one. Each runtime starts with a fresh built-in service.
    static AnalyticsService& Current();
    static void SetCurrent(AnalyticsService* service);

    void DesignEvent(std::string id);
    void DesignEvent(std::string id, float value);
    // An empty second name means the event has one name only.
    void ProgressionEvent(ProgressionStatus status, std::string progression1, std::string progression2 = {});

    // The last events since the start or the last Clear, oldest first: at most kMemoryWindow of them, so a
    // long session does not grow (the file holds every one). Clear keeps the sequence counting.
    static constexpr std::size_t kMemoryWindow = 1024;
    const std::deque<AnalyticsEvent>& Events() const { return m_events; }
    void Clear() { m_events.clear(); }

    // On by default; off closes the file.
    void SetFileOutputEnabled(bool enabled);
    bool IsFileOutputEnabled() const { return m_fileOutput; }
    std::filesystem::path FilePath() const;

    // The event's line of analytics.jsonl, without the line break.
    static std::string ToJsonLine(const AnalyticsEvent& event);

private:
    void Record(AnalyticsEvent event);
    void WriteLine(const AnalyticsEvent& event);

    std::filesystem::path m_file;  // empty: the data directory's analytics.jsonl
    std::deque<AnalyticsEvent> m_events;
    std::uint64_t m_nextSequence = 1;
    bool m_fileOutput = true;
    bool m_failureReported = false;
    AppendOnlyFile m_output;
    std::string m_line;
};

}  // namespace Engine
