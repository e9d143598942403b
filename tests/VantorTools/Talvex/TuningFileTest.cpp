// Tuned values written out and read back in, and the bad files that must not stop the rest.
#include <gtest/gtest.h>

#include <fstream>

#include "TalvexFixture.h"
#include "VantorTools/Talvex/TuningFile.h"
#include "engine/Reflection/Json.h"

namespace {

using VantorTools::Talvex::TuningFile;
using TuningFileTest = Testing::TalvexFixture;

TEST_F(TuningFileTest, ValuesWrittenOutComeBackInPerObjectPathAndComponent) {
    Engine::SceneObject& root = Engine::SceneObject::Create("Rig");
    Engine::SceneObject& child = Engine::SceneObject::Create("Arm", &root.GetTransform());
    // Two components of one type on one object share path and type name, so only their index tells
    // them apart.
    auto& first = child.AddComponent<TalvexTests::Tunable>();
    auto& second = child.AddComponent<TalvexTests::Tunable>();
    first.width = 120;
    second.speed = 4.5f;
    second.mood = TalvexTests::Mood::Sleepy;
    const std::string path = (data.Path() / "tuning.json").string();
    ASSERT_TRUE(TuningFile::Write(path));

    const Engine::Json written = *TuningFile::Read(path);
    ASSERT_EQ(written["entries"].size(), 2u);
    // The path joins the names from the root down. Rig has no marked component and so no entry,
    // and the second Tunable has index 1 because counting starts at 0.
    EXPECT_EQ(written["entries"][1]["object"], "Rig/Arm");
    EXPECT_EQ(written["entries"][1]["component"], "TalvexTests::Tunable");
    EXPECT_EQ(written["entries"][1]["index"], 1);
    EXPECT_FALSE(written["entries"][0]["fields"].contains("untouched"));

    // Every value changed here differs from the one in the file, so the checks below can hold only
    // if Apply wrote it back.
    first.width = 10;
    second.speed = 0.0f;
    second.mood = TalvexTests::Mood::Calm;
    const TuningFile::Result result = TuningFile::Apply(written);
    EXPECT_TRUE(result.errors.empty());
    EXPECT_EQ(first.width, 120);
    EXPECT_FLOAT_EQ(second.speed, 4.5f);
    EXPECT_EQ(second.mood, TalvexTests::Mood::Sleepy);
    // Collecting again gives the same document, so entries keep their order and the values survive
    // the round trip unchanged.
    EXPECT_EQ(TuningFile::Collect(), written);
}

TEST_F(TuningFileTest, EachBadEntryIsOneErrorLineAndTheRestStillApplies) {
    auto& tunable = Spawn<TalvexTests::Tunable>("Knobs");
    const Engine::Json document = Engine::Json::parse(R"({"entries": [
        {"object": "Nowhere", "component": "TalvexTests::Tunable", "fields": {"width": 30}},
        {"object": "Knobs", "component": "TalvexTests::FieldsOnly", "fields": {"speed": 1}},
        {"object": "Knobs", "component": "TalvexTests::Tunable", "index": 1, "fields": {"width": 30}},
        {"object": "Knobs", "component": "TalvexTests::Tunable", "index": -1, "fields": {"width": 30}},
        {"object": "Knobs", "fields": {"width": 30}},
        "not an entry",
        {"object": "Knobs", "component": "TalvexTests::Tunable",
         "fields": {"width": "wide", "level": 2.5, "untouched": 1, "missing": 1, "speed": 6, "title": "ann"}}
    ]})");
    const TuningFile::Result result = TuningFile::Apply(document);
    // The first six entries give one error each: no such object, no such component, index 1 where
    // only 0 exists, a negative index, no component name, and no object at all. The last adds
    // four, for width, level, untouched and missing: 6 + 4 = 10.
    EXPECT_EQ(result.errors.size(), 10u);
    // Fields are counted, not entries: speed and title from the last entry, whose other four
    // fields fail without holding these back.
    EXPECT_EQ(result.applied, 2);
    EXPECT_FLOAT_EQ(tunable.speed, 6.0f);
    EXPECT_EQ(tunable.title, "ann");
    EXPECT_EQ(tunable.width, 50);
    // 2.5 is refused for an int field and not rounded, unlike in an agent's Write.
    EXPECT_EQ(tunable.level, 5);
    EXPECT_EQ(tunable.untouched, 7);
    EXPECT_TRUE(log.Contains("[Talvex] entry 0: no object Nowhere"));
    EXPECT_TRUE(log.Contains("[Talvex] entry 6: TalvexTests::Tunable has no tuning field untouched"));
    // Missing objects can wait for the scene that brings them.
    EXPECT_EQ(TuningFile::Apply(document, false).errors.size(), 9u);
}

TEST_F(TuningFileTest, ThePanelsExportControlWritesTheFileInTheDataFolder) {
    auto& tunable = Spawn<TalvexTests::Tunable>("Knobs");
    tunable.level = 8;
    VantorTools::Talvex::TalvexGUI& gui = LoadPanel();
    // Export chooses the path itself: tuning.json in the data folder, where the file is read back
    // below.
    gui.Export();
    const auto written = TuningFile::Read((data.Path() / "tuning.json").string());
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ((*written)["entries"][0]["fields"]["level"], 8);
    EXPECT_TRUE(log.Contains("[Talvex] tuning written to "));
}

TEST_F(TuningFileTest, AFileThatIsNotATuningDocumentIsOneErrorAndNone) {
    const std::string broken = (data.Path() / "broken.json").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before Read
    // opens the file.
    std::ofstream(broken) << "{\"entries\": [";
    const std::string wrong = (data.Path() / "wrong.json").string();
    // This is valid JSON, but an array where a tuning document is an object, so parsing alone does
    // not catch it.
    std::ofstream(wrong) << "[1, 2]";
    EXPECT_FALSE(TuningFile::Read(broken).has_value());
    EXPECT_FALSE(TuningFile::Read(wrong).has_value());
    EXPECT_FALSE(TuningFile::Read((data.Path() / "absent.json").string()).has_value());
    // Three bad files, one error line each: cut-off JSON, the wrong shape and a missing file.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 3u);
    // Apply checks the shape for itself, because a document can reach it without going through
    // Read.
    EXPECT_EQ(TuningFile::Apply(Engine::Json::array()).errors.size(), 1u);
}

}  // namespace
