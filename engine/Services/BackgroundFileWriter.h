#pragma once
// Replaces files on a thread of its own, so that a frame that saves does not wait for the disk.
//
// Each write is an atomic replacement (WriteAtomically): a launch killed in the middle leaves the old file
// or the new one. The caller hands over its own copy of the contents, or of what they are made from;
// nothing the thread touches is shared with the frame but the queue. Writes of one file land in the order they were
// asked for. A write that is still waiting when a newer one for the same file comes is dropped for it: the newest
// contents win, and an older version never lands after a newer one. Different files are written in the order first
// asked.
//
// Outcomes come back on the main thread: a failed write calls its failure handler (or logs the reason) at
// the end of a frame or in Flush. The runtime's shutdown and the writer's destruction wait for every
// queued write, so quitting loses nothing.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/Core/Runtime.h"

namespace Engine {

class BackgroundFileWriter : public RuntimeService {
public:
    // Makes the file at `target` hold `contents`; false with the reason in `error` on failure.
    using WriteFunction =
        std::function<bool(const std::filesystem::path& target, std::string_view contents, std::string* error)>;
    using FailureHandler = std::function<void(const std::string& reason)>;
    // Makes the contents on the writer's thread, from values it owns; it may throw (a failed write).
    using ContentsMaker = std::function<std::string()>;

    // `write` is WriteAtomically unless a test gives its own.
    explicit BackgroundFileWriter(WriteFunction write = {});
    ~BackgroundFileWriter() override;
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    // The current runtime's writer.
    static BackgroundFileWriter& Current();

    // Queues the replacement of `target` by `contents` and returns at once. `onFailure` runs on the
    // main thread if the write fails; without one the reason is logged as an error. It travels with the
    // write, so it holds values only, never a scene object.
    void Write(std::filesystem::path target, std::string contents, FailureHandler onFailure = {});
    // The same with contents made on the writer's thread, so that encoding them costs the frame nothing.
    void Write(std::filesystem::path target, ContentsMaker makeContents, FailureHandler onFailure = {});
    // Waits until every queued write is made and reports the failures. True when no write failed since
    // the previous Flush.
    bool Flush();
    // Writes queued or under way.
    std::size_t Pending() const;
    // How many writes reached the disk (or failed trying); coalesced ones are not counted.
    std::uint64_t WritesMade() const;

    void OnEndOfFrame() override;  // reports the failures that came back
    void OnShutdown() override;    // Flush

private:
    struct Job {
        std::filesystem::path target;
        ContentsMaker makeContents;
        FailureHandler onFailure;
    };
    struct Failure {
        std::string reason;
        FailureHandler onFailure;
    };

    void Run();
    void ReportFailures();

    WriteFunction m_write;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;  // a job was queued, or the writer must stop
    std::condition_variable m_idle;  // the queue ran empty
    std::deque<Job> m_queue;         // at most one job per target
    bool m_busy = false;             // a job is being written
    bool m_stopping = false;
    std::uint64_t m_writesMade = 0;
    std::vector<Failure> m_failures;  // written by the thread, reported by the main thread
    bool m_failedSinceFlush = false;
    std::thread m_thread;  // last: it starts once everything above is built
};

}  // namespace Engine
