/*
 * Checks how records become save files and are read back: the JSON text, the failure paths, the
 * choice of a free file name and the binary encoding. The samples are registered for reflection,
 * and the registered keys, in their order, make up the stored text. A test usually fills a record
 * under the fixture's temporary folder, saves it, then compares files, return values and captured
 * log lines. Save can return before its file is on disk, so tests that look at the disk for the
 * result first call WaitForPendingWrites, while Load and DeleteFile are expected to respect a
 * pending write themselves.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "VantorTools/Core/Helpers/NumberText.h"
#include "VantorTools/Core/Save/FileConfiguration.h"
#include "VantorTools/Core/Save/SaveData.h"
#include "VantorTools/Core/Save/SerializationManager.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Reflection/Registration.h"
#include "engine/Services/DataDirectory.h"
#include "support/TempFolder.h"

namespace SaveSamples {

using VantorTools::Core::Save::SaveData;

// The numbers are part of the file format: Angry is stored as 2, not by name, so renumbering would
// change what existing files mean.
enum class Mood : std::int32_t { Calm = 0, Busy = 1, Angry = 2 };

// A plain struct without SaveData, used both as a single member and as a list element, so nesting
// is covered in both forms. SampleProfile fills it by position, so the member order kind, age,
// mood matters.
struct Pet {
    std::string kind;
    int age = 0;
    Mood mood = Mood::Calm;
};

// Declared ahead because ProfileBase names Profile as the template argument of SaveData before
// Profile is defined.
class Profile;

// Sits between SaveData and the record to show that inherited fields are stored too. SaveData is
// given the final class, Profile, so Profile::Create returns a Profile and not this base.
class ProfileBase : public SaveData<Profile> {
public:
    std::string name;
    Mood mood = Mood::Calm;
};

class Profile final : public ProfileBase {
public:
    std::vector<int> scores;
    float best = 0.0f;
    Pet pet;
    std::vector<Pet> pets;
    // Counts ResetData calls: the tests expect 0 after a Load that succeeds and 1 after one that
    // fails.
    int resets = 0;  // not stored

protected:
    // Only counts and leaves the fields alone, so the checks for kept values after a failed Load
    // show what Load did to the members, not what a reset did.
    void ResetData() override { ++resets; }
};

// The same record as a later version of the game writes it, with one more field.
class ProfileV2 final : public SaveData<ProfileV2> {
public:
    std::string name;
    Mood mood = Mood::Calm;
    std::vector<int> scores;
    float best = 0.0f;
    // Profile has no such field, so a file written by Profile leaves this value as it was in
    // memory. In the other direction, this class lacks pet and pets.
    int level = 0;
};

}  // namespace SaveSamples

ENGINE_REGISTER_ENUM(SaveSamples::Mood, {"Calm", 0}, {"Busy", 1}, {"Angry", 2})
ENGINE_REGISTER(SaveSamples::Pet) {
    // The strings are the keys in the JSON text, so a renamed key no longer matches files already
    // written.
    type.Field("kind", &SaveSamples::Pet::kind);
    type.Field("age", &SaveSamples::Pet::age);
    type.Field("mood", &SaveSamples::Pet::mood);
}
ENGINE_REGISTER(SaveSamples::ProfileBase) {
    type.Field("name", &SaveSamples::ProfileBase::name);
    type.Field("mood", &SaveSamples::ProfileBase::mood);
}
ENGINE_REGISTER(SaveSamples::Profile) {
    // Brings in the fields of ProfileBase, which is why name and mood come before scores in the
    // stored text.
    type.Base<SaveSamples::ProfileBase>();
    type.Field("scores", &SaveSamples::Profile::scores);
    type.Field("best", &SaveSamples::Profile::best);
    type.Field("pet", &SaveSamples::Profile::pet);
    type.Field("pets", &SaveSamples::Profile::pets);
}
ENGINE_REGISTER(SaveSamples::ProfileV2) {
    using P = SaveSamples::ProfileV2;
    // Registers name and mood directly instead of through a base. Profile's files still load
    // because members are matched by key, not by class layout.
    type.Field("name", &P::name);
    type.Field("mood", &P::mood);
    type.Field("scores", &P::scores);
    type.Field("best", &P::best);
    type.Field("level", &P::level);
}

namespace {

using namespace SaveSamples;
using VantorTools::Core::Save::FileConfiguration;
using VantorTools::Core::Save::SerializationManager;
using Mode = SerializationManager::ExistingFileResolveMode;
using Testing::TempFolder;

class SaveDataTest : public ::testing::Test {
protected:
    // The tests provoke errors on purpose, so the standard error output is turned off while the
    // LogCapture member still collects the entries. The switch does not belong to the fixture
    // object, so TearDown has to turn it back on.
    void SetUp() override { Engine::Log::SetStandardErrorEnabled(false); }
    void TearDown() override { Engine::Log::SetStandardErrorEnabled(true); }

    std::string PathOf(const std::string& name) const { return (folder / name).string(); }
    // Values are chosen to expose mistakes: the name ends in a two-byte UTF-8 character, scores
    // are not in sorted order, and 12.5 is exact in binary, so it can be compared with ==. Nothing
    // is written until the caller, who owns the record, calls Save.
    static std::unique_ptr<Profile> SampleProfile(const std::string& path) {
        auto profile = Profile::Create(FileConfiguration(path));
        profile->name = "Ann \xC3\xBC";
        profile->mood = Mood::Angry;
        profile->scores = {3, 1};
        profile->best = 12.5f;
        profile->pet = {"cat", 4, Mood::Busy};
        profile->pets = {{"dog", 2, Mood::Calm}};
        return profile;
    }

    // Declared first, so it is built before the folder and the log and destroyed after them.
    Engine::Runtime runtime;  // holds the data directory
    TempFolder folder;
    Engine::LogCapture log;
};

TEST_F(SaveDataTest, ARecordIsStoredAsOneLineOfJsonBaseFieldsFirstEnumerationsAsNumbers) {
    const std::string path = PathOf("profile.save");
    // The temporary record is destroyed at the end of this statement, possibly before its file is
    // written, so a pending write must not depend on the record still being alive.
    SampleProfile(path)->Save();
    SerializationManager::WaitForPendingWrites();

    const std::string text = TempFolder::Read(path);
    // Comparing the whole text fixes field order, spacing and number format at once; resets is not
    // registered and must not appear.
    EXPECT_EQ(text,
              "{\"name\":\"Ann \xC3\xBC\",\"mood\":2,\"scores\":[3,1],\"best\":12.5,"
              "\"pet\":{\"kind\":\"cat\",\"age\":4,\"mood\":1},\"pets\":[{\"kind\":\"dog\",\"age\":2,\"mood\":0}]}");
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"profile.save"})) << "no temporary file is left behind";

    auto loaded = Profile::Create(FileConfiguration(path));
    ASSERT_TRUE(loaded->Load());
    EXPECT_EQ(loaded->name, "Ann \xC3\xBC");
    EXPECT_EQ(loaded->mood, Mood::Angry);
    EXPECT_EQ(loaded->pets.size(), 1u);
    EXPECT_EQ(loaded->pet.mood, Mood::Busy);
    EXPECT_EQ(loaded->best, 12.5f);
    EXPECT_EQ(loaded->resets, 0);
}

TEST_F(SaveDataTest, ReadingOverwritesOnlyTheMembersBothSidesKnow) {
    const std::string path = PathOf("profile.save");
    SampleProfile(path)->Save();

    // No wait comes between Save and this Load, so Load itself has to see the write that may still
    // be pending.
    auto later = ProfileV2::Create(FileConfiguration(path));
    later->level = 5;
    ASSERT_TRUE(later->Load());
    EXPECT_EQ(later->name, "Ann \xC3\xBC");
    EXPECT_EQ(later->scores, (std::vector<int>{3, 1}));
    EXPECT_EQ(later->level, 5) << "a field the file lacks keeps its in-memory value";

    // The file now holds level, which Profile does not know, and lacks pet, which Profile does.
    // One Load therefore covers both directions: level is ignored and "fish" stays.
    later->level = 9;
    later->Save();
    auto older = Profile::Create(FileConfiguration(path));
    older->pet.kind = "fish";
    EXPECT_TRUE(older->Load()) << "a member the record lacks is ignored";
    EXPECT_EQ(older->pet.kind, "fish");
}

TEST_F(SaveDataTest, AFreshInstallLoadsNothingWithAWarningAndTheFirstSaveCreatesTheFile) {
    // A record created from a bare name is placed in the data directory, so the override makes
    // "QuarroSave" resolve to QuarroSave.save inside the temporary folder.
    Engine::DataDirectory::SetOverride(folder.Path());
    auto record = Profile::Create("QuarroSave");
    EXPECT_EQ(record->saveFileConfig()->GetFilePath(), PathOf("QuarroSave.save"));

    EXPECT_FALSE(record->Load());
    EXPECT_TRUE(
        log.Contains("[Save] Error, can not load from path " + PathOf("QuarroSave.save") + ", file does not exist"));
    // A missing file is normal on a first start, hence one warning; Load still returns false and
    // calls ResetData once.
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);
    EXPECT_EQ(record->resets, 1);

    record->Save();
    SerializationManager::WaitForPendingWrites();
    EXPECT_TRUE(std::filesystem::is_regular_file(PathOf("QuarroSave.save")));
}

TEST_F(SaveDataTest, AFileThatCannotBeReadIsAnErrorIsKeptAsideAndLeavesTheRecordUntouched) {
    const std::string path = PathOf("profile.save");
    // The cases are a cut-off object, an empty file, a list instead of an object, a known field of
    // the wrong type, and text that is not JSON. In the fourth, best is valid, yet it must stay 2
    // because name fails: a record is loaded whole or not at all.
    for (const std::string contents : {"{\"name\":\"Bo", "", "[1,2]", "{\"name\":5,\"best\":1}", "not json"}) {
        SCOPED_TRACE(contents);
        log.Clear();
        TempFolder::Write(path, contents);
        auto record = Profile::Create(FileConfiguration(path));
        record->name = "kept";
        record->best = 2.0f;

        EXPECT_FALSE(record->Load());
        EXPECT_TRUE(log.Contains("[Save] Error, fail to load file at " + path));
        EXPECT_EQ(record->name, "kept");
        EXPECT_EQ(record->best, 2.0f) << "nothing of a half-read file is kept";
        EXPECT_EQ(record->resets, 1);
        EXPECT_FALSE(std::filesystem::exists(path)) << "the next save cannot destroy it";
        // From the second pass on, a .bad file from the pass before is already there, so matching
        // contents prove that it was replaced.
        EXPECT_EQ(TempFolder::Read(path + ".bad"), contents) << "an older copy aside is replaced";
    }
}

// Nothing exists at this path beforehand, yet Ignore returns false and logs the conflict. The
// refusal thus does not depend on a file being there.
TEST_F(SaveDataTest, TheIgnoreModeRefusesAnExistingPathAndWritesNothing) {
    const std::string path = PathOf("refused.save");
    EXPECT_FALSE(SerializationManager::SaveToJson(*SampleProfile(path), path, Mode::Ignore));
    EXPECT_TRUE(log.Contains("[Save] Error, can not solve conflict with file path name " + path));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(SaveDataTest, SavingCreatesMissingFoldersAndReplacesTheWholeFile) {
    const std::string path = PathOf("deep/er/profile.save");
    TempFolder::Write(PathOf("old.save"), std::string(500, 'x'));
    auto record = SampleProfile(path);
    record->Save();
    SerializationManager::WaitForPendingWrites();
    ASSERT_TRUE(std::filesystem::exists(path));
    record->name = "x";
    record->Save();
    // Loads straight after the second Save, so it must get "x" and not the name from the first
    // write.
    auto loaded = Profile::Create(FileConfiguration(path));
    ASSERT_TRUE(loaded->Load());
    EXPECT_EQ(loaded->name, "x");

    record->DeleteFile();
    EXPECT_FALSE(std::filesystem::exists(path));
    record->DeleteFile();
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u) << "deleting a missing file is not an error";
}

TEST_F(SaveDataTest, AWriteThatFailsOnTheWayIsLoggedAndAFileDeletedAtOnceStaysDeleted) {
    // A regular file has the name of the needed folder, so the folder cannot be created. Save
    // returns nothing to test here; the failure shows up in the log, which is read after the wait.
    TempFolder::Write(PathOf("blocker"), "a file where the folder should be");
    const std::string refused = PathOf("blocker/profile.save");
    SampleProfile(refused)->Save();
    SerializationManager::WaitForPendingWrites();
    EXPECT_TRUE(log.Contains("[Save] Error, fail to save file at " + refused)) << "the failure is not silent";

    // The delete must not overtake the write still on its way, which would bring the file back.
    const std::string path = PathOf("profile.save");
    auto record = SampleProfile(path);
    record->Save();
    record->DeleteFile();
    // Waiting after the delete gives a late write the chance to show up; checking at once could
    // miss it.
    SerializationManager::WaitForPendingWrites();
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(SaveDataTest, IncrementFindsTheFirstFreeNumberedNameOfTheFileItself) {
    struct Case {
        std::vector<std::string> existing;
        std::string asked;
        std::string expected;
    };
    // A suffix of an underscore and four digits is counted on, so run_0009 becomes run_0010. The
    // 12 in run_12 has only two digits and stays part of the name, giving run_12_0001. Digits in a
    // folder name such as a_2024 are left alone, and a free name is returned unchanged.
    const std::vector<Case> cases = {
        {{}, "QuarroSave.save", "QuarroSave.save"},
        {{"QuarroSave.save"}, "QuarroSave.save", "QuarroSave_0001.save"},
        {{"QuarroSave.save", "QuarroSave_0001.save"}, "QuarroSave.save", "QuarroSave_0002.save"},
        {{"run_0009.save"}, "run_0009.save", "run_0010.save"},
        {{"run_12.save"}, "run_12.save", "run_12_0001.save"},
        {{"a_2024/QuarroSave.save"}, "a_2024/QuarroSave.save", "a_2024/QuarroSave_0001.save"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        // A new folder for each case, so files from one case do not take names in the next.
        TempFolder scratch;
        std::filesystem::create_directories(scratch / "a_2024");
        for (const std::string& name : c.existing) TempFolder::Write(scratch / name, "{}");
        std::string resolved;
        EXPECT_TRUE(SerializationManager::ResolveExistingFile(Mode::Increment, (scratch / c.asked).string(), resolved));
        EXPECT_EQ(resolved, (scratch / c.expected).string());
    }

    std::string same;
    // Replace hands the path back unchanged, while Ignore and a mode cast from the bare number 7
    // are both refused.
    EXPECT_TRUE(SerializationManager::ResolveExistingFile(Mode::Replace, PathOf("x.save"), same));
    EXPECT_EQ(same, PathOf("x.save"));
    EXPECT_FALSE(SerializationManager::ResolveExistingFile(Mode::Ignore, PathOf("x.save"), same));
    EXPECT_FALSE(SerializationManager::ResolveExistingFile(static_cast<Mode>(7), PathOf("x.save"), same));
}

TEST_F(SaveDataTest, IncrementGivesUpAfterAThousandTakenNames) {
    auto numbered = [&](int i) {
        return PathOf("crowd_" + VantorTools::Core::Helpers::NumberText::ZeroPadded(i, 4) + ".save");
    };
    TempFolder::Write(PathOf("crowd.save"), "{}");
    // Takes crowd_0001 to crowd_1000 besides crowd.save, so every candidate the search may try is
    // in use.
    for (int i = 1; i <= 1000; ++i) TempFolder::Write(numbered(i), "{}");
    std::string resolved;
    // True does not prove that the path is free: after the last candidate the search logs and
    // returns crowd_1000, which exists.
    EXPECT_TRUE(SerializationManager::ResolveExistingFile(Mode::Increment, PathOf("crowd.save"), resolved));
    EXPECT_EQ(resolved, numbered(1000)) << "the last of a thousand candidates stands";
    EXPECT_TRUE(log.Contains("count OUT, more than 1000 file with same user name"));

    log.Clear();
    // Opens one gap in the middle; the search has to stop at 500 and log nothing.
    std::filesystem::remove(numbered(500));
    EXPECT_TRUE(SerializationManager::ResolveExistingFile(Mode::Increment, PathOf("crowd.save"), resolved));
    EXPECT_EQ(resolved, numbered(500));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SaveDataTest, FileConfigurationPathsAndIterations) {
    // Iterations below 2 give the bare name. Four digits are a minimum width, not a limit: 2
    // becomes _0002 and 12345 is written in full.
    for (const auto& [iteration, expected] : std::vector<std::pair<int, std::string>>{
             {-3, "mySave"}, {0, "mySave"}, {1, "mySave"}, {2, "mySave_0002"}, {12345, "mySave_12345"}}) {
        EXPECT_EQ(FileConfiguration::GetFileIterationName("mySave", iteration), expected) << iteration;
    }
    EXPECT_EQ(FileConfiguration("/a/b/c.save").GetFilePath(), "/a/b/c.save");

    Engine::DataDirectory::SetOverride(folder.Path());
    // The defaults are the name mySave, the extension save and a path relative to the data
    // directory.
    FileConfiguration relative;
    EXPECT_EQ(relative.fileDirectory(), folder.Path().string()) << "an empty folder is the data directory itself";
    EXPECT_EQ(relative.GetFilePath(), PathOf("mySave.save"));
    relative.directory = "slots";
    EXPECT_EQ(relative.GetFilePath(), PathOf("slots/mySave.save"));

    const FileConfiguration base(FileConfiguration::DirectoryMode::RelativeToPersistentDataPath, "", "run", "save");
    EXPECT_EQ(FileConfiguration::CreateIterationFrom(base, 5).GetFilePath(), PathOf("run_0005.save"));
    // A negative iteration asks for the first free one. With no file there that is run.save; once
    // it exists, iterations 0 and 1 are both taken and the answer is run_0002, not the _0001 that
    // the Increment mode would give.
    EXPECT_EQ(FileConfiguration::CreateIterationFrom(base, -1).GetFilePath(), PathOf("run.save"));
    TempFolder::Write(PathOf("run.save"), "{}");
    const FileConfiguration next = FileConfiguration::CreateIterationFrom(base, -1);
    EXPECT_EQ(next.directoryMode, FileConfiguration::DirectoryMode::FullPath);
    EXPECT_EQ(next.GetFilePath(), PathOf("run_0002.save")) << "iterations 0 and 1 both name the base file";
}

TEST_F(SaveDataTest, TheBinaryEncodingRoundTripsAndAMissingFileIsAnError) {
    const std::string path = PathOf("profile.bin");
    ASSERT_TRUE(SerializationManager::SaveToBinary(*SampleProfile(path), path, Mode::Replace));
    auto loaded = SerializationManager::LoadFromBinary<Profile>(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->pets.size(), 1u);
    EXPECT_EQ(loaded->name, "Ann \xC3\xBC");

    // A missing file gives a null pointer in both encodings, but the binary loader logs an error
    // and the JSON loader a warning. The counts are exact, so neither may log at the other's
    // level.
    EXPECT_EQ(SerializationManager::LoadFromBinary<Profile>(PathOf("none.bin")), nullptr);
    EXPECT_TRUE(log.Contains("[Save] Error, can not load from path " + PathOf("none.bin")));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_EQ(SerializationManager::LoadFromJson<Profile>(PathOf("none.save")), nullptr);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u) << "the JSON twin only warns";
}

}  // namespace
