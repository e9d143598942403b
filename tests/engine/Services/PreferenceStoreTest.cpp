/*
 * Checks the key-value store for preferences, from single calls up to the autosave. Values live in
 * memory until Save writes them as JSON, and Load replaces the memory with the file's contents.
 * The file tests turn on one rule: a file that cannot be read is moved to prefs.json.bad, and when
 * that fails Save refuses to write, so the old contents survive. The last two tests use the shared
 * current store, which the autosave writes as the runtime steps and shuts down.
 */
#include "engine/Services/PreferenceStore.h"

#include "support/DataFolderFixture.h"
#include "support/TempFolder.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Services/DataDirectory.h"
#include "engine/Services/PreferenceAutosave.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine {
namespace {

using Testing::TempFolder;
using namespace std::string_literals;

// Adds the file path to the shared fixture, which supplies the data folder, the captured log and
// the runtime used below.
class PreferenceStoreTest : public ::Testing::DataFolderFixture {
protected:
    std::filesystem::path m_file = data / "prefs.json";
};

TEST_F(PreferenceStoreTest, AKeyHoldsOneValueOfOneType) {
    PreferenceStore store(m_file);
    EXPECT_FALSE(store.HasKey("VibrationEnabled"));
    // The fallback is only returned, not stored: the store still has no unsaved changes after this
    // read.
    EXPECT_EQ(store.GetInt("VibrationEnabled", 1), 1);
    EXPECT_FALSE(store.HasUnsavedChanges());

    store.SetInt("VibrationEnabled", 0);
    EXPECT_TRUE(store.HasKey("VibrationEnabled"));
    EXPECT_EQ(store.GetInt("VibrationEnabled", 1), 0);
    // The key holds an int, so the float and string getters give their fallbacks; nothing is
    // converted.
    EXPECT_EQ(store.GetFloat("VibrationEnabled", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("VibrationEnabled", "none"), "none");
    EXPECT_TRUE(store.HasUnsavedChanges());

    store.SetString("VibrationEnabled", "yes");  // another type replaces the value
    EXPECT_EQ(store.GetInt("VibrationEnabled", 7), 7);
    EXPECT_EQ(store.GetString("VibrationEnabled"), "yes");
    store.SetFloat("Volume", 0.5f);
    EXPECT_EQ(store.Count(), 2u);

    store.DeleteKey("VibrationEnabled");
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("VibrationEnabled"));
    EXPECT_EQ(store.GetFloat("Volume"), 0.5f);
    store.DeleteAll();
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_FALSE(store.HasKey("Volume"));
}

TEST_F(PreferenceStoreTest, EverythingComesBackFromTheFileExactly) {
    const float floats[] = {0.1f,
                            1.0f / 3.0f,
                            -0.0f,
                            12.5f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    const int ints[] = {0, -1, 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    // The last string imitates the file's own syntax and would add an entry if its quotes were not
    // escaped.
    const std::string strings[] = {
        "",
        "plain",
        "\"quoted\" and \\back\\slashed",
        "two\nlines\r\n\ttabbed",
        "NUL\0inside"s,
        "\x01\x1f\x7f",
        "caf\xC3\xA9 \xF0\x9F\x8E\xAE",
        "AAAAgD8=|joined",
        "}, \"injected\": {\"int\": 1",
    };

    PreferenceStore store(m_file);
    for (std::size_t i = 0; i < std::size(floats); ++i) store.SetFloat("float " + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < std::size(ints); ++i) store.SetInt("int " + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < std::size(strings); ++i) {
        store.SetString("string " + std::to_string(i), strings[i]);
        store.SetInt(strings[i], static_cast<int>(i));  // odd strings as keys too
    }
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());

    PreferenceStore loaded(m_file);
    ASSERT_TRUE(loaded.Load());
    // The store holds 10 + 5 + 9 + 9 + 1 = 34 entries; a key lost or merged on the way through the
    // file makes the counts differ.
    EXPECT_EQ(loaded.Count(), store.Count());
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(loaded.GetFloat("float " + std::to_string(i))),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << floats[i];
    }
    for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(loaded.GetInt("int " + std::to_string(i)), ints[i]);
    for (std::size_t i = 0; i < std::size(strings); ++i) {
        EXPECT_EQ(loaded.GetString("string " + std::to_string(i)), strings[i]);
        EXPECT_EQ(loaded.GetInt(strings[i], -1), static_cast<int>(i));
    }
    EXPECT_TRUE(std::isnan(loaded.GetFloat("nan")));
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    // Save must leave nothing else in the folder, such as a temporary file.
    EXPECT_EQ(data.Entries(), std::vector<std::string>{"prefs.json"});
}

TEST_F(PreferenceStoreTest, TheFileIsOneReadableEntryALine) {
    PreferenceStore store(m_file);
    // Set in a different order from the expected text, which is sorted by key.
    store.SetInt("VibrationEnabled", 1);
    store.SetFloat("MusicVolume", 0.8f);
    store.SetString("AppVersion", "0.1.0");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(TempFolder::Read(m_file),
              "{\n"
              "  \"version\": 1,\n"
              "  \"entries\": {\n"
              "    \"AppVersion\": {\"string\": \"0.1.0\"},\n"
              "    \"MusicVolume\": {\"float\": 0.8},\n"
              "    \"VibrationEnabled\": {\"int\": 1}\n"
              "  }\n"
              "}\n");
}

TEST_F(PreferenceStoreTest, MissingFileIsAFirstLaunch) {
    PreferenceStore store(m_file);
    store.SetInt("stale", 1);
    // A missing file counts as success, yet Load still drops the stale value; it neither logs nor
    // creates anything.
    EXPECT_TRUE(store.Load());
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(data.Entries().empty());
}

TEST_F(PreferenceStoreTest, CorruptFileIsReportedMovedAsideAndNeverOverwritten) {
    struct Case {
        std::string contents;
        std::string place;  // what the error line must point at
    };
    const std::vector<Case> cases = {
        {"{\n  \"version\": 1,\n  \"entries\": {\n    \"a\": {\"int\": 1},\n  }\n}\n", "at line 5, column 3"},
        {"", "at line 1, column 1"},
        {"{\"version\": 1, \"entries\": {\"k\": {\"string\": \"bad \xFF byte\"}}}", "at line 1, column 49"},
        {"[1, 2]", "at the top"},
        {"{\"entries\": {}}", "at \"version\""},
        {"{\"version\": 2, \"entries\": {}}", "version 2"},
        {"{\"version\": 1}", "at \"entries\""},
        {"{\"version\": 1, \"entries\": {\"k\": 5}}", "at entry \"k\""},
        {"{\"version\": 1, \"entries\": {\"k\": {\"int\": 1, \"float\": 1}}}", "at entry \"k\""},
        {"{\"version\": 1, \"entries\": {\"k\": {\"int\": 2147483648}}}", "at entry \"k\""},
        {"{\"version\": 1, \"entries\": {\"k\": {\"int\": 1.5}}}", "at entry \"k\""},
        {"{\"version\": 1, \"entries\": {\"k\": {\"float\": 1e39}}}", "at entry \"k\""},
        {"{\"version\": 1, \"entries\": {\"k\": {\"float\": \"fast\"}}}", "at entry \"k\""},
        {"{\"version\": 1, \"entries\": {\"k\": {\"string\": 3}}}", "at entry \"k\""},
        {"{\"version\": 1, \"entries\": {\"k\": {\"bool\": true}}}", "unknown type \"bool\""},
        {"{\"version\": 1, \"entries\": {\"k\": {\"float\": 1e400}}}", "at line 1, column 43: number overflow"},
        {"{\"version\": 1, \"entries\": {\"k\": {\"int\": " + std::string(100000, '[') + "}}}",
         "at line 1, column 550: nested deeper than 512 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contents);
        // A new folder for each case, so no prefs.json.bad is left from the one before.
        TempFolder folder;
        const auto file = folder / "prefs.json";
        TempFolder::Write(file, c.contents);
        log.Clear();

        PreferenceStore store(file);
        // Must be gone after the failed Load, which leaves the store empty rather than with old
        // values.
        store.SetInt("before", 1);
        EXPECT_FALSE(store.Load());
        EXPECT_EQ(store.Count(), 0u);
        ASSERT_EQ(log.Entries().size(), 1u);
        const std::string& line = log.Entries()[0].message;
        EXPECT_EQ(log.Entries()[0].type, LogType::Error);
        EXPECT_NE(line.find(file.string()), std::string::npos) << line;
        EXPECT_NE(line.find(c.place), std::string::npos) << line;
        EXPECT_NE(line.find("prefs.json.bad"), std::string::npos) << line;

        store.SetInt("after", 2);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(TempFolder::Read(folder / "prefs.json.bad"), c.contents);
        PreferenceStore reloaded(file);
        EXPECT_TRUE(reloaded.Load());
        EXPECT_EQ(reloaded.GetInt("after"), 2);
    }
}

TEST_F(PreferenceStoreTest, UnreadableFileIsMovedAsideToo) {
    std::filesystem::create_directory(m_file);  // reading a folder fails
    PreferenceStore store(m_file);
    EXPECT_FALSE(store.Load());
    EXPECT_TRUE(log.Contains("cannot read " + m_file.string()));
    EXPECT_TRUE(std::filesystem::is_directory(data / "prefs.json.bad"));
    EXPECT_TRUE(store.Save());
}

TEST_F(PreferenceStoreTest, FileThatCannotBeMovedAsideIsKeptFromTheNextSave) {
    TempFolder::Write(m_file, "{ half a file");
    std::filesystem::create_directory(data / "prefs.json.bad");
    TempFolder::Write(data / "prefs.json.bad" / "something", "x");  // the rename cannot replace this

    PreferenceStore store(m_file);
    EXPECT_FALSE(store.Load());
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_TRUE(log.Contains("will not save over it"));
    // The store remembers the failed move: the corrupt file is still in place and a save would
    // destroy it.
    store.SetInt("k", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(TempFolder::Read(m_file), "{ half a file");

    std::filesystem::remove_all(data / "prefs.json.bad");
    // Still false, since the contents are corrupt as before, but the move now works and lifts the
    // block on saving.
    EXPECT_FALSE(store.Load());  // now it can be moved aside
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(TempFolder::Read(data / "prefs.json.bad"), "{ half a file");
}

TEST_F(PreferenceStoreTest, FailedSaveIsLoggedAndStaysUnsaved) {
    PreferenceStore store(data / "no such folder" / "prefs.json");
    store.SetInt("k", 1);
    // Save does not create the missing parent folder. The changes stay marked unsaved, so they are
    // not taken for written.
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_TRUE(log.Contains("no such folder/prefs.json"));
}

TEST_F(PreferenceStoreTest, InvalidUtf8IsRepairedBeforeItIsKept) {
    PreferenceStore store(m_file);
    store.SetString("name", "bad \xFF byte");
    store.SetInt("key \xC3", 3);
    EXPECT_EQ(store.GetString("name"), "bad \xEF\xBF\xBD byte");
    // Keys are repaired like values, so the entry is found under the repaired spelling; the lone
    // C3 became one U+FFFD.
    EXPECT_EQ(store.GetInt("key \xEF\xBF\xBD"), 3);
    EXPECT_EQ(log.Count(LogType::Warning), 2u);
    ASSERT_TRUE(store.Save());

    PreferenceStore loaded(m_file);
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.GetString("name"), "bad \xEF\xBF\xBD byte");
}

TEST_F(PreferenceStoreTest, ChangesAreSavedShortlyAfterwardsInOneWriteAndNeverEveryFrame) {
    PreferenceStore store(m_file);
    // The autosave is given no store, so this is what makes it write the one under test.
    PreferenceStore::SetCurrent(&store);
    auto& autosave = runtime->Service<PreferenceAutosave>();
    auto steps = [&](int frames) {
        for (int i = 0; i < frames; ++i) runtime->Step();
    };
    steps(120);
    EXPECT_FALSE(std::filesystem::exists(m_file)) << "nothing changed, nothing written";

    // The last frame is 29, so the stored value ends at 29 % 2 = 1, which the reread below
    // expects.
    for (int frame = 0; frame < 30; ++frame) {
        store.SetInt("VibrationEnabled", frame % 2);
        runtime->Step();
    }
    EXPECT_FALSE(std::filesystem::exists(m_file)) << "half a second later the save still waits";
    steps(40);
    EXPECT_EQ(autosave.SaveCount(), 1) << "the thirty changes went out in one save";
    PreferenceStore reread(m_file);
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetInt("VibrationEnabled", -1), 1);

    for (int frame = 0; frame < 600; ++frame) {  // ten seconds of a change every frame
        store.SetFloat("Volume", static_cast<float>(frame));
        runtime->Step();
    }
    // The count includes the save from before the loop, so 600 steps at about 60 a second add 8 to
    // 10.
    EXPECT_GE(autosave.SaveCount(), 9);
    EXPECT_LE(autosave.SaveCount(), 11) << "about one save a second";
    EXPECT_TRUE(store.HasUnsavedChanges());
    // Shutdown writes the current store, so the runtime has to go while store is still alive;
    // autosave comes from the runtime and is not used past this point.
    runtime.reset();
    EXPECT_FALSE(store.HasUnsavedChanges()) << "the last change is saved at shutdown";
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetFloat("Volume"), 599.0f);
}

TEST_F(PreferenceStoreTest, CurrentStoreLivesInTheDataDirectoryUnlessReplaced) {
    DataDirectory::SetOverride(data.Path());
    EXPECT_EQ(PreferenceStore::Current().FilePath(), m_file);
    PreferenceStore::Current().SetInt("k", 4);
    ASSERT_TRUE(PreferenceStore::Current().Save());
    EXPECT_TRUE(std::filesystem::exists(m_file));

    PreferenceStore other(data / "other.json");
    // SetCurrent takes a bare pointer to a local store, so the switch back below comes before it
    // goes out of scope.
    PreferenceStore::SetCurrent(&other);
    EXPECT_EQ(&PreferenceStore::Current(), &other);
    EXPECT_FALSE(PreferenceStore::Current().HasKey("k"));
    // A null pointer brings back the default store, where k is still 4.
    PreferenceStore::SetCurrent(nullptr);
    EXPECT_EQ(PreferenceStore::Current().GetInt("k"), 4);
    PreferenceStore::Current().DeleteAll();
}

}  // namespace
}  // namespace Engine
