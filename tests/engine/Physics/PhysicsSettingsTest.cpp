/*
 * Checks the table of layer names and tags: its built-in content, loading from a file or from
 * text, and what a failed load leaves behind. Project() supplies settings filled from the project
 * file, and LogCapture collects the errors of the load under test. The rule behind the failure
 * tests is all or nothing: a bad document logs one error and changes nothing, while a good one
 * replaces the earlier content instead of merging with it.
 */
#include "support/TestPaths.h"
#include "engine/Physics/PhysicsSettings.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"

namespace Engine {
namespace {

const std::string kProjectFile = std::string(QUARRO_TEST_ASSETS) + "/project_settings.json";

class PhysicsSettingsTest : public ::testing::Test {
protected:
    // Many tests here provoke errors on purpose. The switch is static and outlives the fixture, so
    // TearDown has to turn the output back on for later tests.
    void SetUp() override { Log::SetStandardErrorEnabled(false); }
    void TearDown() override { Log::SetStandardErrorEnabled(true); }

    Runtime runtime;  // holds the layers the settings name

    // Returns a fresh copy each time, so a test can change it freely. EXPECT_TRUE is used because
    // the ASSERT macros cannot be used in a function that returns a value.
    static PhysicsSettings Project() {
        PhysicsSettings settings;
        EXPECT_TRUE(settings.LoadFromFile(kProjectFile));
        return settings;
    }
};

TEST_F(PhysicsSettingsTest, BuiltInLayersAndTagsHoldBeforeAnyFileIsLoaded) {
    const PhysicsSettings settings;
    EXPECT_EQ(settings.NameToLayer("Default"), 0);
    EXPECT_EQ(settings.NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(settings.NameToLayer("UI"), 5);
    EXPECT_EQ(settings.NameToLayer("Player"), -1);
    EXPECT_TRUE(settings.IsTag("MainCamera"));
    EXPECT_FALSE(settings.IsTag("Enemy"));
}

TEST_F(PhysicsSettingsTest, ProjectFileNamesTheGameLayersAndTags) {
    const PhysicsSettings settings = Project();
    const std::pair<const char*, int> layers[] = {
        {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5},      {"Ground", 8},
        {"Enemy", 9},   {"Collectible", 10},  {"Player", 11},        {"Zone", 12}, {"Finish", 13}, {"Projectile", 14},
    };
    for (const auto& [name, layer] : layers) {
        EXPECT_EQ(settings.NameToLayer(name), layer) << name;
        EXPECT_EQ(settings.LayerToName(layer), name);
    }
    EXPECT_EQ(settings.LayerToName(3), "");
    EXPECT_EQ(settings.LayerToName(32), "");
    EXPECT_EQ(settings.LayerToName(-1), "");
    // Names are matched with their case: "Player" is layer 11, "player" is unknown.
    EXPECT_EQ(settings.NameToLayer("player"), -1);
    EXPECT_EQ(settings.NameToLayer(""), -1);

    // An unknown name adds no bit and does not spoil the rest: 2048 for layer 11 plus 512 for
    // layer 9 gives 2560.
    EXPECT_EQ(settings.GetMask({"Player", "Enemy", "No Such Layer"}).value, (1u << 11) | (1u << 9));
    EXPECT_TRUE(settings.GetMask({}).IsEmpty());

    const std::vector<std::string> tags = {"Untagged",   "Respawn", "Finish",         "EditorOnly",
                                           "MainCamera", "Player",  "GameController", "Enemy"};
    // Comparing the whole vector fixes the order of the tags as well as their presence.
    EXPECT_EQ(settings.Tags(), tags);
    EXPECT_FALSE(settings.IsTag("Collectible"));
}

TEST_F(PhysicsSettingsTest, MalformedTextIsOneErrorNamingThePlaceAndKeepsTheSettings) {
    struct Case {
        const char* text;
        const char* place;
    };
    // Broken syntax is reported by line and column, well-formed JSON with wrong content by its
    // path. Array positions in a path count from 0, so the repeated "A" in third place is /tags/2.
    // Several texts hold a valid "Runner" entry before the fault, which would show up below if
    // entries were applied while still being checked.
    const Case cases[] = {
        {"{\n  \"layers\": {\"8\": \"Runner\"},\n  \"tags\": [\"A\" \"B\"]\n}", "line 3, column"},
        {"{\"layers\": {\"8\": \"Runner\"}", "line 1, column"},
        {"[1, 2]", "at /:"},
        {"{\"tags\": []}", "at /layers:"},
        {"{\"layers\": {\"32\": \"Runner\"}, \"tags\": []}", "at /layers/32:"},
        {"{\"layers\": {\"x1\": \"Runner\"}, \"tags\": []}", "at /layers/x1:"},
        {"{\"layers\": {\"8\": 7}, \"tags\": []}", "at /layers/8:"},
        {"{\"layers\": {\"8\": \"Runner\", \"9\": \"Runner\"}, \"tags\": []}", "at /layers/9:"},
        {"{\"layers\": {}, \"tags\": {\"a\": 1}}", "at /tags:"},
        {"{\"layers\": {}, \"tags\": [\"A\", \"\"]}", "at /tags/1:"},
        {"{\"layers\": {}, \"tags\": [\"A\", \"B\", \"A\"]}", "at /tags/2:"},
    };
    for (const Case& c : cases) {
        // Each case starts from freshly loaded settings, so damage done by one case cannot hide or
        // cause a failure in the next.
        PhysicsSettings settings = Project();
        LogCapture log;
        EXPECT_FALSE(settings.LoadFromText(c.text, "broken_settings.json")) << c.text;
        // ASSERT stops here when nothing was logged, because the messages below read the first
        // entry.
        ASSERT_EQ(log.Count(LogType::Error), 1u) << c.text;
        EXPECT_TRUE(log.Contains("broken_settings.json")) << log.Entries()[0].message;
        EXPECT_TRUE(log.Contains(c.place)) << log.Entries()[0].message;
        EXPECT_EQ(settings.NameToLayer("Player"), 11) << c.text;
        EXPECT_EQ(settings.NameToLayer("Runner"), -1) << c.text;
        EXPECT_TRUE(settings.IsTag("Enemy")) << c.text;
    }
}

TEST_F(PhysicsSettingsTest, FileErrorsNameTheFile) {
    const std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) / "quarro_physics_settings_malformed.json";
    {
        // The inner scope closes the stream, which writes the text out before the file is loaded.
        std::ofstream file(path);
        file << "{\n  \"layers\": {\n    \"8\": \"Runner\",\n  }\n}\n";
    }
    PhysicsSettings settings;
    {
        LogCapture log;
        EXPECT_FALSE(settings.LoadFromFile(path.string()));
        ASSERT_EQ(log.Count(LogType::Error), 1u);
        EXPECT_TRUE(log.Contains(path.string() + ": parse error at line 4, column 3")) << log.Entries()[0].message;
    }
    std::filesystem::remove(path);
    {
        // A second capture in its own scope counts only the error of this load, which fails
        // because the file has just been removed.
        LogCapture log;
        EXPECT_FALSE(settings.LoadFromFile(path.string()));
        ASSERT_EQ(log.Count(LogType::Error), 1u);
        EXPECT_TRUE(log.Contains(path.string())) << log.Entries()[0].message;
    }
    // The settings were never loaded successfully, so the built-in names must have survived both
    // failures.
    EXPECT_EQ(settings.NameToLayer("Default"), 0);
    EXPECT_EQ(settings.NameToLayer("Runner"), -1);
}

TEST_F(PhysicsSettingsTest, AValidFileReplacesEverything) {
    PhysicsSettings settings = Project();
    EXPECT_TRUE(settings.LoadFromText(R"({"layers": {"3": "Runner", "0": ""}, "tags": ["Hero"]})", "small.json"));
    EXPECT_EQ(settings.NameToLayer("Runner"), 3);
    // Layer 11 is not mentioned in the new text, so its old name must go; a merge would keep it.
    EXPECT_EQ(settings.NameToLayer("Player"), -1);
    EXPECT_EQ(settings.LayerToName(0), "");
    EXPECT_EQ(settings.Tags(), std::vector<std::string>{"Hero"});
}

}  // namespace
}  // namespace Engine
