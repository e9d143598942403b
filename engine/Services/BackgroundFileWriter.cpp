/*
 * Queues file replacements from the caller and carries them out one by one on a worker thread.
 * Write adds a job or updates the one waiting for the same target, Run takes jobs off the front
 * and writes them with the mutex released, and failures go into a list that ReportFailures empties
 * on the calling side. The mutex guards the queue, the busy and stopping flags, the write count
 * and that list.
 */
#include "engine/Services/BackgroundFileWriter.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/Core/Log.h"
#include "engine/Services/AtomicFile.h"

namespace Engine {

BackgroundFileWriter::BackgroundFileWriter(WriteFunction write)
    : m_write(write ? std::move(write) : WriteFunction(&WriteAtomically)), m_thread([this] { Run(); }) {}

BackgroundFileWriter::~BackgroundFileWriter() {
    Flush();
    {
        // Setting the flag under the mutex keeps the thread from missing it between checking its
        // condition and going to sleep.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

BackgroundFileWriter& BackgroundFileWriter::Current() { return Runtime::Current().Service<BackgroundFileWriter>(); }

void BackgroundFileWriter::Write(std::filesystem::path target, std::string contents, FailureHandler onFailure) {
    // Ready contents are wrapped in a maker, so both overloads share one queue and one replacement
    // rule.
    Write(
        std::move(target), [contents = std::move(contents)] { return contents; }, std::move(onFailure));
}

void BackgroundFileWriter::Write(std::filesystem::path target, ContentsMaker makeContents, FailureHandler onFailure) {
    {
        const std::lock_guard lock(m_mutex);
        const auto waiting =
            std::find_if(m_queue.begin(), m_queue.end(), [&](const Job& job) { return job.target == target; });
        if (waiting != m_queue.end()) {
            // Not started yet: the newer contents take its place in the queue.
            waiting->makeContents = std::move(makeContents);
            waiting->onFailure = std::move(onFailure);
            // No wake-up is needed: the job was announced when it was first queued.
            return;
        }
        m_queue.push_back(Job{std::move(target), std::move(makeContents), std::move(onFailure)});
    }
    m_wake.notify_one();
}

bool BackgroundFileWriter::Flush() {
    {
        std::unique_lock lock(m_mutex);
        // An empty queue is not enough, since the last job leaves it before its write begins.
        m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
    }
    // Must come before the flag is read, because reporting is what sets it.
    ReportFailures();
    const bool ok = !m_failedSinceFlush;
    m_failedSinceFlush = false;
    return ok;
}

std::size_t BackgroundFileWriter::Pending() const {
    const std::lock_guard lock(m_mutex);
    return m_queue.size() + (m_busy ? 1 : 0);
}

std::uint64_t BackgroundFileWriter::WritesMade() const {
    const std::lock_guard lock(m_mutex);
    return m_writesMade;
}

void BackgroundFileWriter::OnEndOfFrame() { ReportFailures(); }

void BackgroundFileWriter::OnShutdown() { Flush(); }

void BackgroundFileWriter::Run() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        // Stopping alone does not end the loop; jobs still queued are written first.
        if (m_queue.empty()) return;  // stopping, and nothing is left to write
        // Taken off the queue before writing, so that a newer version queues behind this one instead of
        // replacing contents that are already on their way to the disk.
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        m_busy = true;
        // Making the contents and writing them happen unlocked, so Write can queue more meanwhile.
        lock.unlock();
        std::string reason;
        bool written = false;
        try {
            written = m_write(job.target, job.makeContents(), &reason);
        } catch (const std::exception& error) {
            reason = "cannot make the contents of " + job.target.string() + ": " + error.what();
        }
        job.makeContents = nullptr;  // what it owns goes now, off the frame
        lock.lock();
        m_busy = false;
        ++m_writesMade;
        if (!written) m_failures.push_back(Failure{std::move(reason), std::move(job.onFailure)});
        if (m_queue.empty()) m_idle.notify_all();
    }
}

void BackgroundFileWriter::ReportFailures() {
    std::vector<Failure> failures;
    {
        const std::lock_guard lock(m_mutex);
        if (m_failures.empty()) return;
        // Taking the list out lets the handlers run without the mutex; one that calls Write would
        // otherwise deadlock.
        failures.swap(m_failures);
    }
    // Remembered past this call, so a failure reported at the end of a frame still makes the next
    // Flush return false.
    m_failedSinceFlush = true;
    for (Failure& failure : failures) {
        if (failure.onFailure) {
            failure.onFailure(failure.reason);
        } else {
            Log::Error("[Files] " + failure.reason);
        }
    }
}

}  // namespace Engine
