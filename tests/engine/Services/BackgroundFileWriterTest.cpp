/*
 * Queues file writes on a BackgroundFileWriter and checks their order, their failure reports and
 * that none is lost at shutdown. Write returns at once, the writer's own thread makes the writes,
 * and Flush waits for them and then reports failures on the calling thread. The first two tests
 * swap the disk for a HeldDisk that blocks the first write, so that later ones pile up behind it
 * in a known state. The last test uses real files and lets the end of a Runtime do the waiting.
 */
#include "engine/Services/BackgroundFileWriter.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Core/Log.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

using Testing::TempFolder;

// Records what reaches the disk; the first write waits for Release(), so the test can queue behind it.
class HeldDisk {
public:
    // The returned function holds `this`, so the HeldDisk must outlive the writer. The tests
    // declare the disk first, which makes the writer go first.
    BackgroundFileWriter::WriteFunction Function() {
        return [this](const std::filesystem::path& target, std::string_view contents, std::string* error) {
            {
                // The lock covers only the recording. Waiting for Release() happens outside it, so
                // Writes() is not blocked by a held write.
                const std::lock_guard lock(m_mutex);
                m_writes.emplace_back(target.filename().string(), std::string(contents));
                // A promise can be set only once, so only the first write signals.
                if (m_writes.size() == 1) m_started.set_value();
            }
            // get_future may also be called only once, so later writes have to skip the wait.
            if (!m_heldOnce) {
                m_heldOnce = true;
                m_release.get_future().wait();
            }
            if (contents == "refused") {
                *error = "cannot write " + target.string() + ": refused";
                return false;
            }
            return true;
        };
    }
    // For one call per object, because the promise gives out its future once. Release() has the
    // same limit.
    void WaitUntilTheFirstWriteStarted() { m_started.get_future().wait(); }
    void Release() { m_release.set_value(); }
    std::vector<std::pair<std::string, std::string>> Writes() {
        const std::lock_guard lock(m_mutex);
        return m_writes;
    }

private:
    std::mutex m_mutex;
    std::vector<std::pair<std::string, std::string>> m_writes;
    std::promise<void> m_started;
    std::promise<void> m_release;
    bool m_heldOnce = false;  // touched by the writer's thread only
};

TEST(BackgroundFileWriterTest, WritesOfOneFileLandInOrderAndTheWaitingOnesCoalesceToTheNewest) {
    HeldDisk disk;
    BackgroundFileWriter writer(disk.Function());
    writer.Write("a.save", "a1");
    // Without this wait "a1" might still be queued when "a2" comes, and would then be replaced as
    // well.
    disk.WaitUntilTheFirstWriteStarted();
    for (const char* contents : {"a2", "a3"}) writer.Write("a.save", contents);
    writer.Write("b.save", "b1");
    writer.Write("a.save", "a4");
    // The three are "a1", "a4" and "b1": each newer text for a.save replaced the one waiting
    // before it.
    EXPECT_EQ(writer.Pending(), 3u) << "one under way, one waiting per file";
    disk.Release();

    EXPECT_TRUE(writer.Flush());
    // The waiting write keeps its place in the queue when its contents change, so "a4" lands
    // before "b1" although it was asked for later.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"a.save", "a1"}, {"a.save", "a4"}, {"b.save", "b1"}};
    EXPECT_EQ(disk.Writes(), expected) << "a1 was already on its way; a2 and a3 were overtaken before they started";
    EXPECT_EQ(writer.WritesMade(), 3u);
    EXPECT_EQ(writer.Pending(), 0u);
}

TEST(BackgroundFileWriterTest, AFailedWriteIsReportedOnTheCallersThreadAndFlushSaysSo) {
    Log::SetStandardErrorEnabled(false);
    LogCapture log;
    HeldDisk disk;
    BackgroundFileWriter writer(disk.Function());
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> reasons;
    bool onMainThread = false;
    // The handler needs no lock around `reasons`, since it runs on this thread during Flush. What
    // it refers to must live until then.
    writer.Write("a.save", "refused", [&](const std::string& reason) {
        reasons.push_back(reason);
        onMainThread = std::this_thread::get_id() == mainThread;
    });
    writer.Write("b.save", "refused");  // no handler: the reason goes to the log
    std::thread::id makerThread;
    // Contents can be given as a function that is run when the write is due. An exception from it
    // counts as a failed write and does not end the writer's thread.
    writer.Write("c.save", BackgroundFileWriter::ContentsMaker([&]() -> std::string {
                     makerThread = std::this_thread::get_id();
                     throw std::runtime_error("no such value");
                 }),
                 [&](const std::string& reason) { reasons.push_back(reason); });
    disk.WaitUntilTheFirstWriteStarted();
    // The first write is still held at this point, so no failure can have happened yet.
    EXPECT_TRUE(reasons.empty()) << "nothing is reported before the write has been made";
    disk.Release();

    // Flush runs the handlers before it returns, so `reasons` is complete on the next line, in the
    // order of the writes.
    EXPECT_FALSE(writer.Flush());
    EXPECT_EQ(reasons, (std::vector<std::string>{"cannot write a.save: refused",
                                                 "cannot make the contents of c.save: no such value"}));
    EXPECT_TRUE(onMainThread);
    EXPECT_NE(makerThread, mainThread) << "the contents are made on the writer's thread";
    EXPECT_TRUE(log.Contains("[Files] cannot write b.save: refused"));
    // An earlier failure does not block later writes to the same file.
    writer.Write("a.save", "fine");
    EXPECT_TRUE(writer.Flush()) << "a failure is reported once";
    Log::SetStandardErrorEnabled(true);
}

TEST(BackgroundFileWriterTest, TheRuntimesEndWaitsForEveryQueuedWriteToLandWhole) {
    TempFolder folder;
    std::string big(200000, 'x');
    {
        // Leaving this scope ends the Runtime, which must finish the queue. There is no Flush, so
        // the checks below rest on that alone.
        Runtime runtime;
        for (int i = 0; i < 20; ++i) {
            BackgroundFileWriter::Current().Write(folder / ("file" + std::to_string(i)), big + std::to_string(i));
        }
        // Versions still waiting may be overtaken, so the number of writes made to this file is
        // not fixed; only the last text is.
        for (int i = 0; i < 50; ++i) BackgroundFileWriter::Current().Write(folder / "last", std::to_string(i));
    }
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(TempFolder::Read(folder / ("file" + std::to_string(i))), big + std::to_string(i)) << i;
    }
    EXPECT_EQ(TempFolder::Read(folder / "last"), "49") << "the newest version is the one left";
    // Twenty numbered files and "last".
    EXPECT_EQ(folder.Entries().size(), 21u) << "no temporary file is left behind";
}

}  // namespace
}  // namespace Engine
