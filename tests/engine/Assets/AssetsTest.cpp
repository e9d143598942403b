/*
 * Loads data assets, prefabs and scenes from fixture files, temporary files and a document built
 * in memory, and checks the objects, the reported errors and the log. Two sample types registered
 * for reflection carry the data: field names in the files fill their members, references are
 * resolved between objects, and a listener calls a registered method. The asset root is shared
 * state that the fixture sets before each test, as is the list in which Awake leaves its trace.
 */
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Assets/Asset.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/Prefab.h"
#include "engine/Assets/SceneFile.h"
#include "engine/Core/Runtime.h"
#include "engine/Reflection/ListenerList.h"
#include "engine/Reflection/Registration.h"
#include "support/RuntimeFixture.h"
#include "support/TempFolder.h"

using namespace Engine;

namespace Sample {

class Tuning : public Asset {
public:
    float speed = 1.0f;
    std::vector<std::string> labels;
    Ref<Tuning> next;
};

// Names and levels in the order the Awake calls ran; the list outlives each test, so SetUp empties
// it.
std::vector<std::string> g_awakes;

class Fighter : public Component {
public:
    int level = 0;
    // Not registered as a field, so it is no part of the reflected data; Hit alone changes it.
    int hits = 0;
    Ref<SceneObject> weapon;
    Ref<Fighter> rival;
    Ref<Tuning> tuning;
    ListenerList<> onHit;
    // The level goes into the entry to show whether the fields were read before Awake: Boss:5
    // means they were, while the default would give Boss:0.
    void Awake() override { g_awakes.push_back(Owner().Name() + ":" + std::to_string(level)); }
    void Hit() { ++hits; }
};

}  // namespace Sample

ENGINE_REGISTER(Sample::Tuning) {
    type.Field("speed", &Sample::Tuning::speed);
    type.Field("labels", &Sample::Tuning::labels);
    type.Field("next", &Sample::Tuning::next);
}

ENGINE_REGISTER(Sample::Fighter) {
    using F = Sample::Fighter;
    type.Field("level", &F::level);
    type.Field("weapon", &F::weapon);
    type.Field("rival", &F::rival);
    type.Field("tuning", &F::tuning);
    type.Field("onHit", &F::onHit);
    type.Method("Hit", &F::Hit);
}

namespace {

class AssetsTest : public ::Testing::RuntimeFixture {
protected:
    void SetUp() override {
        ::Testing::RuntimeFixture::SetUp();
        // Set again for every test, since one test below points the root at a temporary folder of
        // its own.
        AssetDatabase::SetRoot(std::string(QUARRO_TEST_FIXTURES) + "/assets");
        Sample::g_awakes.clear();
    }
    std::string ScenePath(const std::string& name) { return AssetDatabase::PathOf("scenes", name, ".scene.json"); }
};

TEST_F(AssetsTest, DataAssetsLoadByNameWithReferencesAndCopyDeeply) {
    auto* tuning = AssetDatabase::Load<Sample::Tuning>("Tuning");
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->speed, 7.5f);
    EXPECT_EQ(tuning->labels, (std::vector<std::string>{"a", "b"}));
    ASSERT_TRUE(tuning->next);
    EXPECT_EQ(tuning->next->speed, 2.0f);
    EXPECT_EQ(AssetDatabase::Load<Sample::Tuning>("Tuning"), tuning) << "loaded once";

    // The copy owns its labels, so adding one leaves the asset at two, but next still points at
    // the same asset: references are carried over, not followed.
    auto copy = AssetDatabase::Copy(*tuning);
    copy->labels.push_back("c");
    EXPECT_EQ(tuning->labels.size(), 2u);
    EXPECT_EQ(copy->next.Get(), tuning->next.Get());
    EXPECT_EQ(AssetDatabase::Load<Sample::Tuning>("Nothing"), nullptr);
}

TEST_F(AssetsTest, SceneWithPrefabOverridesReferencesAndListeners) {
    const SceneId scene = runtime->CreateScene("Arena");
    const SceneLoadResult result = SceneFile::LoadFile(ScenePath("Arena"), scene);
    // These are Boss, Grunt and Odd; Weapon comes with the grunt's prefab and is no root, though
    // its Awake shows up in the list below.
    ASSERT_EQ(result.roots.size(), 3u);

    SceneObject& boss = *result.roots[0];
    auto* bossFighter = boss.GetComponent<Sample::Fighter>();
    ASSERT_NE(bossFighter, nullptr);
    EXPECT_NEAR(boss.GetTransform().Forward().x, 1.0f, 1e-5f);
    EXPECT_EQ(bossFighter->tuning->speed, 7.5f);

    SceneObject& grunt = *result.roots[1];
    EXPECT_EQ(grunt.Name(), "Grunt");
    EXPECT_EQ(grunt.Layer(), 3);
    EXPECT_EQ(grunt.GetTransform().Position(), (Vector3{3, 0, 0}));
    auto* gruntFighter = grunt.GetComponent<Sample::Fighter>();
    EXPECT_EQ(gruntFighter->level, 2) << "the override wins over the prefab's value";
    ASSERT_TRUE(gruntFighter->weapon);
    EXPECT_EQ(gruntFighter->weapon->Name(), "Weapon") << "a prefab-internal reference";
    EXPECT_EQ(gruntFighter->weapon->GetComponent<Sample::Fighter>()->level, 20);
    EXPECT_EQ(bossFighter->rival.Get(), gruntFighter) << "an object id reaches its component of the field's type";

    // The test adds no listener itself: the binding came from the scene file, and the call has to
    // reach Hit on the grunt's own component.
    bossFighter->onHit.Invoke();
    EXPECT_EQ(gruntFighter->hits, 1);

    // Creation steps ran once everything was built, with the fields already read.
    EXPECT_EQ(Sample::g_awakes, (std::vector<std::string>{"Boss:5", "Grunt:2", "Weapon:20", "Odd:0"}));

    // The odd object loads without the unknown component; the bad reference stays none.
    SceneObject& odd = *result.roots[2];
    ASSERT_NE(odd.GetComponent<Sample::Fighter>(), nullptr);
    EXPECT_FALSE(odd.GetComponent<Sample::Fighter>()->rival);
    // Both faults are collected, in this order, while the load carries on with the rest of the
    // scene.
    ASSERT_EQ(result.errors.size(), 2u);
    EXPECT_NE(result.errors[0].find("unknown component type 'Sample::Missing' on object 'Odd'"), std::string::npos);
    EXPECT_NE(result.errors[0].find("Arena.scene.json"), std::string::npos);
    EXPECT_NE(result.errors[1].find("no object with id 99"), std::string::npos);
    EXPECT_TRUE(log.Contains("Sample::Missing"));
}

TEST_F(AssetsTest, MalformedFilesAreOneErrorWithLineAndColumn) {
    const SceneId scene = runtime->CreateScene("Malformed");
    const SceneLoadResult result = SceneFile::LoadFile(ScenePath("Malformed"), scene);
    // A file that does not parse builds nothing at all, and its one error gives the position as
    // line:column, here 4:4.
    EXPECT_TRUE(result.roots.empty());
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find("Malformed.scene.json:4:4: malformed JSON"), std::string::npos) << result.errors[0];

    // Load returns a bare pointer, so null tells of the failure and the log carries its text.
    EXPECT_EQ(AssetDatabase::Load<Sample::Tuning>("Broken"), nullptr);
    EXPECT_TRUE(log.Contains("Broken.asset.json:2:26: malformed JSON"));
    const SceneLoadResult missing = SceneFile::LoadFile(ScenePath("NoSuchScene"), scene);
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_NE(missing.errors[0].find("cannot open"), std::string::npos);
}

TEST_F(AssetsTest, InstantiatingAPrefabAndCloningAnObjectRemapInternalReferences) {
    const Prefab* prefab = AssetDatabase::LoadPrefab("Enemy");
    ASSERT_NE(prefab, nullptr);
    auto& holder = SceneObject::Create("holder");
    SceneObject* enemy = Instantiate(*prefab, Vector3{5, 0, 1}, Quaternions::Identity, &holder.GetTransform());
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->Name(), "Enemy(Clone)");
    EXPECT_EQ(enemy->GetTransform().Parent(), &holder.GetTransform());
    EXPECT_EQ(enemy->GetTransform().Position(), (Vector3{5, 0, 1}));

    auto* fighter = enemy->GetComponent<Sample::Fighter>();
    // Changed on the live object, so a clone built from the prefab again, instead of from this
    // object, would miss the change.
    fighter->level = 8;
    SceneObject* clone = Instantiate(*enemy);
    ASSERT_NE(clone, nullptr);
    auto* cloneFighter = clone->GetComponent<Sample::Fighter>();
    EXPECT_EQ(cloneFighter->level, 8);
    ASSERT_TRUE(cloneFighter->weapon);
    EXPECT_NE(cloneFighter->weapon.Get(), fighter->weapon.Get()) << "the clone's own weapon, not the original's";
    EXPECT_EQ(cloneFighter->weapon->GetTransform().Parent(), &clone->GetTransform());
    EXPECT_EQ(clone->GetTransform().Position(), enemy->GetTransform().Position());
}

TEST_F(AssetsTest, NumbersBeyondTheirRangeAndDeepNestingAreErrorsThatNameTheFileNotCrashes) {
    Testing::TempFolder root;
    for (const char* folder : {"data", "prefabs", "scenes"}) std::filesystem::create_directories(root / folder);
    AssetDatabase::SetRoot(root.Path().string());
    std::string deep;
    // Each round opens an object and an array, so 60000 levels are left open, far past the bound
    // of 512 that the error below names.
    for (int i = 0; i < 30000; ++i) deep += "{\"children\":[";
    Testing::TempFolder::Write(root / "scenes/Huge.scene.json", "{\"objects\": [{\"transform\": {\"scale\": 1e400}}]}");
    Testing::TempFolder::Write(root / "scenes/Deep.scene.json", "{\"objects\": [\n" + deep);
    Testing::TempFolder::Write(root / "prefabs/Huge.prefab.json", "{\"name\": \"x\", \"layer\": -1e400}");
    Testing::TempFolder::Write(root / "data/Huge.asset.json",
                               "{\"type\": \"Sample::Tuning\", \"fields\": {\"speed\": 1e400}}");
    // 1e39 fits a double but not a float, whose largest value is about 3.4e38, so this file parses
    // and it is the field that refuses the number. 1e400 is too large even for a double and
    // already fails in the parser.
    Testing::TempFolder::Write(root / "data/Wide.asset.json",
                               "{\"type\": \"Sample::Tuning\", \"fields\": {\"speed\": 1e39}}");

    const SceneId scene = runtime->CreateScene("Bad");
    const SceneLoadResult huge = SceneFile::LoadFile(ScenePath("Huge"), scene);
    ASSERT_EQ(huge.errors.size(), 1u);
    // Column 38 is where 1e400 starts: the text in front of it is 37 characters long.
    EXPECT_NE(huge.errors[0].find("Huge.scene.json:1:38: malformed JSON: number overflow parsing '1e400'"),
              std::string::npos)
        << huge.errors[0];
    const SceneLoadResult deepScene = SceneFile::LoadFile(ScenePath("Deep"), scene);
    ASSERT_EQ(deepScene.errors.size(), 1u);
    EXPECT_NE(deepScene.errors[0].find("Deep.scene.json:2:"), std::string::npos) << deepScene.errors[0];
    EXPECT_NE(deepScene.errors[0].find("nested deeper than 512 levels"), std::string::npos);

    EXPECT_EQ(AssetDatabase::LoadPrefab("Huge"), nullptr);
    EXPECT_TRUE(log.Contains("Huge.prefab.json:1:24: malformed JSON: number overflow"));
    EXPECT_EQ(AssetDatabase::Load<Sample::Tuning>("Huge"), nullptr);
    EXPECT_TRUE(log.Contains("Huge.asset.json:1:48: malformed JSON: number overflow"));
    auto* wide = AssetDatabase::Load<Sample::Tuning>("Wide");
    ASSERT_NE(wide, nullptr);
    // 1.0 is the default of Tuning::speed: the asset still loads, and the refused field keeps the
    // value it was constructed with.
    EXPECT_EQ(wide->speed, 1.0f) << "a float out of range is refused, not read as infinity";
    EXPECT_TRUE(log.Contains("Wide.asset.json: fields.speed: 1e+39 is out of the float range"));
}

// Nests 300 objects in one another in memory. Each adds an object and an array, about 600 JSON
// levels, so the same document as text would run into the 512-level bound on files before reaching
// the 128-level bound on objects tested here.
TEST_F(AssetsTest, ObjectsNestedBeyondTheBoundAreOneErrorAndTheTreeAboveStillLoads) {
    Json document = Json::object();
    // node walks down into the document it is extending. Every array gets its single element
    // before the pointer moves into it and does not grow afterwards, so no reallocation can leave
    // node dangling.
    Json* node = &document["objects"];
    *node = Json::array({Json::object()});
    node = &(*node)[0];
    // Names objects 1 to 299; the innermost one, the 300th, stays an empty object.
    for (int level = 1; level < 300; ++level) {
        (*node)["name"] = "level" + std::to_string(level);
        (*node)["children"] = Json::array({Json::object()});
        node = &(*node)["children"][0];
    }
    const SceneId scene = runtime->CreateScene("Deep");
    const SceneLoadResult result = SceneFile::Load(document, "Deep.scene.json", scene);
    ASSERT_EQ(result.roots.size(), 1u);
    // One error for the cut, not one for each of the objects below it.
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find("objects nest deeper than 128 levels"), std::string::npos) << result.errors[0];
    // The path starts at level2 because Find looks below the root, which is level1 itself.
    EXPECT_NE(result.roots[0]->GetTransform().Find(
                  "level2/level3/level4/level5/level6/level7/level8/level9/level10/level11/level12/level13"),
              nullptr);
}

}  // namespace
