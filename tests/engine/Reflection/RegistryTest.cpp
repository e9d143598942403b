/*
 * Runs the type registry against a handful of sample classes. The ENGINE_REGISTER blocks describe
 * their fields, methods, base class and former name; the tests then go through
 * TypeRegistry::Instance() to turn objects into JSON and back, call methods by name, clone objects
 * and look classes up. Sample::Everything gathers the member types under test, so a type added
 * there also needs a registration line and a value in the round-trip test. Its listener list is
 * tested twice, as saved data and as a live event.
 */
#include <gtest/gtest.h>

#include "engine/Core/Runtime.h"
#include "engine/Reflection/ListenerList.h"
#include "engine/Reflection/Registration.h"
#include "support/RuntimeFixture.h"

using namespace Engine;

namespace Sample {

enum class Kind { Armor = 0, Helmet = 1, Weapon = 2 };

struct Entry {
    int count = 0;
    float duration = 0.0f;
    Kind kind = Kind::Armor;
};

class Base : public Component {
public:
    int baseValue = 1;
};

class Everything : public Base {
    // The registration block further down takes the address of the private m_secret, which the
    // language allows when access is granted from inside the class.
    ENGINE_REFLECTABLE();

public:
    bool flag = false;
    int number = 0;
    std::int64_t big = 0;
    float ratio = 0.0f;
    double precise = 0.0;
    std::string text;
    Kind kind = Kind::Armor;
    Vector2 v2{0.0f};
    Vector3 v3{0.0f};
    Vector4 v4{0.0f};
    Quaternion rotation{1, 0, 0, 0};
    Color color;
    Rect rect;
    Ref<Everything> other;
    std::vector<int> numbers;
    std::vector<Entry> entries;
    ListenerList<int> onValue;

    // Starts at a value that no test sends, so a call that never arrived shows up as -1.
    int received = -1;
    std::string greeting;
    void Receive(int value) { received = value; }
    void Greet(std::string name, int times) {
        // Clearing first makes the text depend on the latest call alone: "Ann" with times 1 gives
        // "hi Ann;", and times 0 gives an empty string.
        greeting.clear();
        for (int i = 0; i < times; ++i) greeting += "hi " + name + ";";
    }
    int Twice(int value) const { return value * 2; }

private:
    int m_secret = 7;
};

// Moved out of an older namespace; files still name it by its old name.
class Moved : public Component {};

}  // namespace Sample

// JSON holds these names rather than the numbers, so Kind::Weapon is written as "Weapon". Text
// that matches none of the pairs, such as "Boots", is reported as an error on reading.
ENGINE_REGISTER_ENUM(Sample::Kind, {"Armor", 0}, {"Helmet", 1}, {"Weapon", 2})

ENGINE_REGISTER(Sample::Entry) {
    type.Field("count", &Sample::Entry::count);
    type.Field("duration", &Sample::Entry::duration);
    type.Field("kind", &Sample::Entry::kind);
}

ENGINE_REGISTER(Sample::Base) { type.Field("baseValue", &Sample::Base::baseValue); }

ENGINE_REGISTER(Sample::Everything) {
    using E = Sample::Everything;
    // Ties the inherited baseValue into this class: it is written and read along with the fields
    // below, and ClassInfo::Base() leads to Sample::Base.
    type.Base<Sample::Base>();
    type.Field("flag", &E::flag);
    // The attribute travels with the field's description, not with its value; callers reach it
    // through FindField("number")->Find("Command").
    type.Field("number", &E::number).Attr("Command", {{"step", 2}});
    type.Field("big", &E::big);
    type.Field("ratio", &E::ratio);
    type.Field("precise", &E::precise);
    type.Field("text", &E::text);
    type.Field("kind", &E::kind);
    type.Field("v2", &E::v2);
    type.Field("v3", &E::v3);
    type.Field("v4", &E::v4);
    type.Field("rotation", &E::rotation);
    type.Field("color", &E::color);
    type.Field("rect", &E::rect);
    type.Field("other", &E::other);
    type.Field("numbers", &E::numbers);
    type.Field("entries", &E::entries);
    type.Field("onValue", &E::onValue);
    type.Field("m_secret", &E::m_secret);
    type.Method("Receive", &E::Receive, {"value"});
    // One default for two parameters belongs to the last one: times falls back to 1, while name
    // stays required.
    type.Method("Greet", &E::Greet, {"name", "times"}, {1});
    type.Method("Twice", &E::Twice, {"value"});
}

ENGINE_REGISTER(Sample::Moved) { type.FormerName("Old::Moved"); }

namespace {

using RegistryTest = Testing::RuntimeFixture;
using Sample::Everything;

TEST_F(RegistryTest, EveryFieldTypeRoundTripsThroughJsonBaseFieldsFirst) {
    auto& a = SceneObject::Create("a").AddComponent<Everything>();
    auto& b = SceneObject::Create("b").AddComponent<Everything>();
    a.baseValue = 5;
    a.flag = true;
    a.number = -12;
    // 2 to the power of 40 does not fit in 32 bits, so a path through int would lose it.
    a.big = 1LL << 40;
    // Widened to double this is about 12.30000019, which is why the written text is compared with
    // "12.3" below.
    a.ratio = 12.3f;
    a.precise = 0.1;
    a.text = "quote \" and \n newline, ünïcode";
    a.kind = Sample::Kind::Weapon;
    a.v2 = {1.5f, -2};
    a.v3 = {1, 2, 3};
    a.v4 = {4, 5, 6, 7};
    a.rotation = Quaternions::Euler(10, 20, 30);
    a.color = {0.25f, 0.5f, 0.75f, 1};
    a.rect = {0, 0.1f, 1, 0.8f};
    // The reference and the listener below both point at b, which stays alive in the scene, so
    // reading must lead back to that same object and not to a duplicate.
    a.other = Ref<Everything>(b);
    a.numbers = {3, 1, 4};
    a.entries = {{2, 12.5f, Sample::Kind::Helmet}};
    a.onValue.AddPersistentListener(b, "Receive");

    SerializeContext write;
    const Json json = TypeRegistry::Instance().WriteObject(a, write);
    EXPECT_EQ(json.begin().key(), "baseValue") << json.dump();
    EXPECT_EQ(json["ratio"].dump(), "12.3") << "floats are written as their shortest decimal";
    EXPECT_EQ(json["kind"], "Weapon");
    EXPECT_EQ(json["m_secret"], 7);

    auto& copy = SceneObject::Create("copy").AddComponent<Everything>();
    DeserializeContext read;
    // The streamed message is evaluated on failure alone, so errors.front() is not reached while
    // the list is empty.
    ASSERT_TRUE(TypeRegistry::Instance().ReadObject(copy, json, read, "fields")) << read.errors.front();
    EXPECT_EQ(copy.baseValue, 5);
    EXPECT_TRUE(copy.flag);
    EXPECT_EQ(copy.number, -12);
    EXPECT_EQ(copy.big, 1LL << 40);
    EXPECT_EQ(copy.ratio, 12.3f);
    EXPECT_EQ(copy.precise, 0.1);
    EXPECT_EQ(copy.text, a.text);
    EXPECT_EQ(copy.kind, Sample::Kind::Weapon);
    EXPECT_EQ(copy.v2, a.v2);
    EXPECT_EQ(copy.v3, a.v3);
    EXPECT_EQ(copy.v4, a.v4);
    EXPECT_EQ(copy.rotation, a.rotation);
    EXPECT_EQ(copy.color, a.color);
    EXPECT_EQ(copy.rect, a.rect);
    EXPECT_EQ(copy.other.Get(), &b);
    EXPECT_EQ(copy.numbers, a.numbers);
    ASSERT_EQ(copy.entries.size(), 1u);
    EXPECT_EQ(copy.entries[0].kind, Sample::Kind::Helmet);
    EXPECT_EQ(copy.entries[0].duration, 12.5f);
    // The listener was added to a, but the copy is invoked: b.received going from -1 to 42 proves
    // that target and method name were both restored.
    copy.onValue.Invoke(42);
    EXPECT_EQ(b.received, 42) << "the persistent listener came through the file";
}

// Reading goes on after a bad value, so one call collects the five problems. The indexes below
// rely on their order: number, kind, v3, entries, unknown.
TEST_F(RegistryTest, BadValuesAreReportedWithTheirPathAndLeaveTheFieldAlone) {
    auto& target = SceneObject::Create("t").AddComponent<Everything>();
    target.number = 3;
    const Json fields = Json::parse(R"({"number": "three", "kind": "Boots", "v3": [1, 2],
                                        "entries": [{"count": 1.5}], "unknown": 1})");
    DeserializeContext context;
    context.fileName = "level.json";
    // With this set the unrecognised key adds the fifth entry to errors.
    context.warnUnknownFields = true;
    EXPECT_FALSE(TypeRegistry::Instance().ReadObject(target, fields, context, "fields"));
    ASSERT_EQ(context.errors.size(), 5u);
    EXPECT_EQ(context.errors[0], "level.json: fields.number: expects a whole number (int)");
    EXPECT_NE(context.errors[1].find("'Boots' is not a value of Sample::Kind"), std::string::npos);
    // The path includes the element's index, since 1.5 is refused for the whole number count
    // inside the first entry.
    EXPECT_NE(context.errors[3].find("fields.entries[0].count"), std::string::npos);
    EXPECT_NE(context.errors[4].find("has no field 'unknown'"), std::string::npos);
    EXPECT_EQ(target.number, 3);
}

TEST_F(RegistryTest, MethodsAreCalledByNameWithDefaultsAndResults) {
    auto& target = SceneObject::Create("t").AddComponent<Everything>();
    std::string error;
    // With a single argument, times takes its default of 1 and the greeting is built once. Greet
    // returns nothing, so no result pointer is passed.
    ASSERT_TRUE(TypeRegistry::Instance().Invoke(target, "Greet", {"Ann"}, nullptr, &error)) << error;
    EXPECT_EQ(target.greeting, "hi Ann;");
    Json result;
    ASSERT_TRUE(TypeRegistry::Instance().Invoke(target, "Twice", {21}, &result, &error));
    EXPECT_EQ(result, 42);
    // An empty argument list fails on name, the parameter without a default; the error text names
    // it.
    EXPECT_FALSE(TypeRegistry::Instance().Invoke(target, "Greet", {}, nullptr, &error));
    EXPECT_EQ(error, "missing argument 'name'");
    EXPECT_FALSE(TypeRegistry::Instance().Invoke(target, "Fly", {}, nullptr, &error));

    const ClassInfo* info = TypeRegistry::Instance().FindFor(target);
    ASSERT_NE(info, nullptr);
    const MethodInfo* greet = info->FindMethod("Greet");
    ASSERT_EQ(greet->parameters.size(), 2u);
    EXPECT_EQ(greet->parameters[1].name, "times");
    EXPECT_TRUE(greet->parameters[1].hasDefault);
    EXPECT_EQ(info->FindField("number")->Find("Command")->value["step"], 2);
    EXPECT_EQ(info->Base()->name, "Sample::Base");
}

TEST_F(RegistryTest, ListenerWhoseTargetWasDestroyedIsSkipped) {
    auto& source = SceneObject::Create("source").AddComponent<Everything>();
    auto& gone = SceneObject::Create("gone").AddComponent<Everything>();
    auto& kept = SceneObject::Create("kept").AddComponent<Everything>();
    // The listener that is about to lose its target goes in first, so kept receiving its value
    // shows that Invoke carries on past it.
    source.onValue.AddPersistentListener(gone, "Receive");
    source.onValue.AddPersistentListener(kept, "Receive");
    int runtimeCalls = 0;
    source.onValue.AddListener([&](int) { ++runtimeCalls; });
    // No frame runs between Destroy and Invoke, so the target has to count as gone at once.
    Destroy(gone.Owner());
    source.onValue.Invoke(5);
    EXPECT_EQ(kept.received, 5);
    EXPECT_EQ(runtimeCalls, 1);
    // A vanished target is an ordinary case and is passed over without an error in the log.
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST_F(RegistryTest, CloneCopiesFieldsIntoANewObjectOfTheSameClass) {
    auto& original = SceneObject::Create("o").AddComponent<Everything>();
    original.number = 9;
    original.entries = {{1, 2.0f, Sample::Kind::Weapon}};
    // The caller owns the clone through the unique_ptr; the cast below checks that its dynamic
    // type is Everything and not just Object.
    std::unique_ptr<Object> clone = TypeRegistry::Instance().Clone(original);
    auto* typed = dynamic_cast<Everything*>(clone.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->number, 9);
    EXPECT_EQ(typed->entries[0].kind, Sample::Kind::Weapon);
    typed->entries[0].count = 5;
    EXPECT_EQ(original.entries[0].count, 1) << "a deep copy";
}

TEST_F(RegistryTest, AFormerNameFindsTheClassWhichIsWrittenUnderItsOwnName) {
    const ClassInfo* moved = TypeRegistry::Instance().Find("Sample::Moved");
    ASSERT_NE(moved, nullptr);
    // Both names lead to the very same ClassInfo, not to two equal descriptions.
    EXPECT_EQ(TypeRegistry::Instance().Find("Old::Moved"), moved);
    std::unique_ptr<Object> made = TypeRegistry::Instance().Create("Old::Moved");
    EXPECT_NE(dynamic_cast<Sample::Moved*>(made.get()), nullptr);
    // An object made through the old name reports the current one.
    EXPECT_EQ(TypeRegistry::Instance().FindFor(*made)->name, "Sample::Moved");
}

}  // namespace
