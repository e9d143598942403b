/*
 * Checks the file helpers against real files in temporary folders: whole-file replacement, line
 * appending, clean-up of leftover temporaries and moving a bad file aside. WriteAtomically writes
 * a temporary beside the target and renames it over the target, so a failure at either step must
 * leave the old contents and no temporary. Tests therefore compare the folder's full listing as
 * well as the file's text. Functions that fail return false or an empty optional and put the
 * reason in the caller's string, or log it when there is none. Some tests change process-wide
 * settings and must restore them before they go on.
 */
#include "engine/Services/AtomicFile.h"

#include "support/TempFolder.h"
#include "engine/Core/Log.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace Engine {
namespace {

using Testing::TempFolder;
using namespace std::string_literals;

TEST(AtomicFileTest, WriteCreatesAndReplacesWholeContents) {
    TempFolder folder;
    const auto file = folder / "save.json";
    // The s suffix keeps the length, so the text goes on past the NUL; as a plain C string it
    // would end there.
    const std::string binary = "line one\nNUL \0 and \xFF bytes"s;

    std::string error;
    // The first version is the longer one, so a write that did not replace the whole file would
    // leave some of its tail.
    ASSERT_TRUE(WriteAtomically(file, "a much longer first version of the file", &error)) << error;
    ASSERT_TRUE(WriteAtomically(file, binary, &error)) << error;
    EXPECT_EQ(ReadWholeFile(file, &error), binary);
    ASSERT_TRUE(WriteAtomically(file, "", &error)) << error;
    // An empty file reads as an empty string, not as the empty optional that stands for failure.
    EXPECT_EQ(ReadWholeFile(file, &error), "");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"save.json"});
}

// Each case spoils the write in its own way; the old file must come through untouched, with nothing of ours
// left beside it.
TEST(AtomicFileTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& target)> spoil;
        std::function<void()> undo;
    };
    struct rlimit savedLimit {};
    // Kept so that the second case can put the real limit back.
    getrlimit(RLIMIT_FSIZE, &savedLimit);
    const Case cases[] = {
        {"a folder where the temporary file goes",
         [](const auto& target) { std::filesystem::create_directory(AtomicTemporaryPath(target)); }, [] {}},
        {"the disk fills up in the middle of the write",
         [](const auto&) {
             // Passing the file size limit raises SIGXFSZ, which ends the process by default.
             // Ignored, it lets the write fail with an error instead.
             std::signal(SIGXFSZ, SIG_IGN);
             // The 4096 bytes written below run into the limit after 100, so the write breaks off
             // with part of the file made.
             struct rlimit limit = {100, RLIM_INFINITY};
             setrlimit(RLIMIT_FSIZE, &limit);
         },
         [&] {
             setrlimit(RLIMIT_FSIZE, &savedLimit);
             std::signal(SIGXFSZ, SIG_DFL);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto target = folder / "prefs.json";
        TempFolder::Write(target, "old contents");
        const auto before = folder.Entries();
        c.spoil(target);
        // Listed after the spoiling, because the first case puts a folder there that has to
        // remain.
        const auto spoiled = folder.Entries();

        std::string error;
        const bool written = WriteAtomically(target, std::string(4096, 'x'), &error);
        // Undone before the checks, since the size limit holds for the whole process and would
        // also cut off other files it writes.
        c.undo();

        EXPECT_FALSE(written);
        EXPECT_NE(error.find(folder.Path().string()), std::string::npos) << error;
        EXPECT_EQ(TempFolder::Read(target), "old contents");
        EXPECT_EQ(folder.Entries(), spoiled);
    }
}

// Two threads of one process share the temporary file's name for a target: they must take turns on it,
// and neither may fail or leave a mixed file.
TEST(AtomicFileTest, ThreadsWritingTheSameAndOtherTargetsNeverMixOrFail) {
    TempFolder folder;
    // The two contents differ in length as well as in letters, so a mixed file equals neither.
    const std::string first(50000, 'a');
    const std::string second(70000, 'b');
    // Atomic because both threads count into it.
    std::atomic<int> failures = 0;
    // Captures by reference are fine here because both threads are joined before the folder and
    // the counter go. Each thread makes 80 writes, half of them to the shared target.
    auto writeMany = [&](const std::string& contents, const std::filesystem::path& other) {
        for (int i = 0; i < 40; ++i) {
            if (!WriteAtomically(folder / "shared.save", contents)) ++failures;
            if (!WriteAtomically(other, contents)) ++failures;
        }
    };
    std::thread one(writeMany, first, folder / "one.save");
    std::thread two(writeMany, second, folder / "two.save");
    one.join();
    two.join();
    EXPECT_EQ(failures, 0);
    const std::string shared = TempFolder::Read(folder / "shared.save");
    EXPECT_TRUE(shared == first || shared == second) << shared.size() << " bytes";
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"one.save", "shared.save", "two.save"}));
}

TEST(AtomicFileTest, FailedRenameRemovesTheTemporary) {
    TempFolder folder;
    // A target that is a folder with something in it: the temporary is written, the rename cannot happen.
    const auto target = folder / "prefs.json";
    std::filesystem::create_directory(target);
    TempFolder::Write(target / "keep", "kept");

    std::string error;
    EXPECT_FALSE(WriteAtomically(target, "new", &error));
    // The wording shows that the rename failed, and not the writing of the temporary.
    EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(TempFolder::Read(target / "keep"), "kept");
}

TEST(AtomicFileTest, FailureWithoutAnErrorStringIsLogged) {
    TempFolder folder;
    LogCapture log;
    Log::SetStandardErrorEnabled(false);
    // Without an error string both calls report to the log, which gives the two errors counted
    // below.
    EXPECT_FALSE(WriteAtomically(folder / "missing" / "file.json", "x"));
    EXPECT_FALSE(ReadWholeFile(folder / "absent.json").has_value());
    Log::SetStandardErrorEnabled(true);
    EXPECT_EQ(log.Count(LogType::Error), 2u);
    EXPECT_TRUE(log.Contains("missing/file.json"));
    EXPECT_TRUE(log.Contains("absent.json"));
}

TEST(AtomicFileTest, ReadOnlyFolderFailsCleanly) {
    TempFolder folder;
    const auto target = folder / "prefs.json";
    TempFolder::Write(target, "old");
    using std::filesystem::perms;
    // Without the write bit no file can be created in the folder, though prefs.json itself may
    // still be written. The call fails because it needs a temporary there.
    std::filesystem::permissions(folder.Path(), perms::owner_read | perms::owner_exec);
    // A superuser passes the access check whatever the mode says, and then the write would
    // succeed.
    if (access(folder.Path().c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that ignore file modes";

    std::string error;
    EXPECT_FALSE(WriteAtomically(target, "new", &error));
    EXPECT_EQ(TempFolder::Read(target), "old");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"prefs.json"});
}

TEST(AtomicFileTest, AppendLineAddsLinesAndRefusesLineBreaks) {
    TempFolder folder;
    const auto log = folder / "events.jsonl";
    std::string error;
    ASSERT_TRUE(AppendLine(log, "first", &error)) << error;
    ASSERT_TRUE(AppendLine(log, "second", &error)) << error;
    // A line break inside the text would turn one record into two, so the call refuses it and
    // leaves the file as it was.
    EXPECT_FALSE(AppendLine(log, "two\nlines", &error));
    EXPECT_NE(error.find("line break"), std::string::npos);
    EXPECT_EQ(TempFolder::Read(log), "first\nsecond\n");
}

TEST(AtomicFileTest, AppendOnlyFileWritesEachLineAtOnceAndCutsATornLastLineAside) {
    TempFolder folder;
    const auto log = folder / "events.jsonl";
    TempFolder::Write(log, "{\"complete\":1}\n{\"cut sh");  // the last run died mid-line
    // An earlier cut piece, to show that a new one is added after it and does not replace it.
    TempFolder::Write(folder / "events.jsonl.bad", "{\"older cut\n");

    AppendOnlyFile file;
    std::string error;
    // Opening is what repairs the file: all after the last line break moves to the .bad file
    // before anything is appended.
    ASSERT_TRUE(file.Open(log, &error)) << error;
    ASSERT_TRUE(file.AppendLine("{\"next\":2}", &error)) << error;
    // Visible to a reader while the file is still open: nothing waits in a buffer.
    EXPECT_EQ(TempFolder::Read(log), "{\"complete\":1}\n{\"next\":2}\n") << "every line of the file is whole";
    EXPECT_EQ(TempFolder::Read(folder / "events.jsonl.bad"), "{\"older cut\n{\"cut sh\n") << "and nothing is lost";
    file.Close();
    // A closed file refuses lines, but the same object can be opened again, as happens below.
    EXPECT_FALSE(file.AppendLine("after close", &error));

    // A file that is one long torn line, longer than a read block, goes aside whole.
    const std::string longLine(10000, 'x');
    TempFolder::Write(log, longLine);
    ASSERT_TRUE(file.Open(log, &error)) << error;
    // There is no line break to stop at, so the whole file is cut and nothing remains.
    EXPECT_EQ(TempFolder::Read(log), "");
    EXPECT_EQ(TempFolder::Read(folder / "events.jsonl.bad"), "{\"older cut\n{\"cut sh\n" + longLine + "\n");
}

TEST(AtomicFileTest, StaleTemporariesOfDeadProcessesAreRemovedAndNothingElse) {
    TempFolder folder;
    // A temporary with this process's own id may belong to a write still under way, so it must
    // stay.
    const std::string own = std::to_string(::getpid());
    // Each name misses the pattern of target, dead process id and .tmp in one way: the process is
    // alive, the id is absent or not a number, or nothing stands before it.
    const std::vector<std::string> kept = {"QuarroSave.save",
                                           "QuarroSave.save.1.tmp",  // process 1 is alive
                                           "prefs.json." + own + ".tmp",
                                           "notes.tmp",
                                           "QuarroSave.save.12a.tmp",
                                           "QuarroSave.save.tmp",
                                           ".999999998.tmp"};
    for (const std::string& name : kept) TempFolder::Write(folder / name, "x");
    // Ids this high are above what Linux hands out, so no running process can own these two files.
    TempFolder::Write(folder / "QuarroSave.save.999999999.tmp", "half a save");
    TempFolder::Write(folder / "prefs.json.999999997.tmp", "half the prefs");
    std::filesystem::create_directories(folder / "inner");
    TempFolder::Write(folder / "inner" / "QuarroSave.save.999999999.tmp", "another folder's");
    // The name fits the pattern, but it is a folder, and only files are removed.
    std::filesystem::create_directories(folder / "folder.999999996.tmp");

    EXPECT_EQ(RemoveStaleTemporaries(folder.Path()), 2);
    std::vector<std::string> expected = kept;
    expected.push_back("folder.999999996.tmp");
    expected.push_back("inner");
    // Sorted to match the order in which Entries() lists names.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folder.Entries(), expected);
    // The search does not go down into subfolders.
    EXPECT_TRUE(std::filesystem::exists(folder / "inner" / "QuarroSave.save.999999999.tmp"));
    EXPECT_EQ(RemoveStaleTemporaries(folder / "missing"), 0);
}

TEST(AtomicFileTest, MoveAsideReplacesAnOlderCopy) {
    TempFolder folder;
    const auto file = folder / "prefs.json";
    TempFolder::Write(file, "second bad");
    TempFolder::Write(folder / "prefs.json.bad", "first bad");

    std::string error;
    // The suffix is added to the full name, giving prefs.json.bad, and the older file of that name
    // is lost.
    ASSERT_TRUE(MoveAside(file, ".bad", &error)) << error;
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"prefs.json.bad"});
    EXPECT_EQ(TempFolder::Read(folder / "prefs.json.bad"), "second bad");
    EXPECT_FALSE(MoveAside(file, ".bad", &error));  // nothing left to move
    EXPECT_NE(error.find("prefs.json"), std::string::npos);
}

}  // namespace
}  // namespace Engine
