/*
 * Checks typed preference properties against a real store: which values survive a restart, what a
 * write tells its listeners, and how a property is turned into JSON and back. A property carries a
 * key and a default and goes to the current store for its value, so tests can write through one
 * object and read through another, or change the store underneath. The fixture's Restart saves,
 * loads a fresh store from the file and makes that one current.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "PrefsFixture.h"
#include "engine/Reflection/TypeDesc.h"
#include "PrefsProperty/Bool.h"
#include "PrefsProperty/BoolArray.h"
#include "PrefsProperty/Color.h"
#include "PrefsProperty/ColorArray.h"
#include "PrefsProperty/Float.h"
#include "PrefsProperty/FloatArray.h"
#include "PrefsProperty/Int.h"
#include "PrefsProperty/IntArray.h"
#include "PrefsProperty/Long.h"
#include "PrefsProperty/Quaternion.h"
#include "PrefsProperty/QuaternionArray.h"
#include "PrefsProperty/String.h"
#include "PrefsProperty/StringArray.h"
#include "PrefsProperty/Vector2.h"
#include "PrefsProperty/Vector2Array.h"
#include "PrefsProperty/Vector3.h"
#include "PrefsProperty/Vector3Array.h"

namespace PrefsProperty::Tests {
namespace {

class PrefsPropertyTest : public PrefsFixture {
protected:
    // A value written before a restart is what the property reads after it. The value must differ from
    // the default, so that only the file can have supplied it.
    template <typename P, typename V>
    void ExpectSurvivesRestart(P property, const V& value) {
        SCOPED_TRACE(property.key);
        ASSERT_FALSE(Same(V(property.Value()), value)) << "pick a value other than the default";
        property.Value(value);
        // Restart destroys the old store and makes a new one current. The property was built
        // before that, so the read below also shows that it does not hold on to the store it wrote
        // to.
        Restart();
        EXPECT_TRUE(Same(V(property.Value()), value));
    }
};

TEST_F(PrefsPropertyTest, EveryTypeSurvivesARestart) {
    using V2 = Engine::Vector2;
    using V3 = Engine::Vector3;
    using C = Engine::Color;
    // Negative zero compares equal to zero with ==, so a lost sign shows only because Same
    // compares the bits. The default of 1 keeps the precondition above satisfied.
    ExpectSurvivesRestart(Float("float", 1.0f), -0.0f);
    ExpectSurvivesRestart(Float("float2", 1.0f), 0.1f);
    ExpectSurvivesRestart(Int("int", 0), std::numeric_limits<int>::min());
    ExpectSurvivesRestart(String("string", "none"), std::string("\xC3\xBC \"quoted\"\n|"));
    ExpectSurvivesRestart(Bool("bool", true), false);
    // This value does not fit in 32 bits, so storing it as an int would change it.
    ExpectSurvivesRestart(Long("long", 0), std::int64_t{-5'000'000'000});
    ExpectSurvivesRestart(Vector2("vector2", {}), V2{1.5f, -1e-30f});
    ExpectSurvivesRestart(Vector3("vector3", {}), V3{std::numeric_limits<float>::infinity(), 2, -0.0f});
    ExpectSurvivesRestart(Quaternion("quaternion", Engine::Quaternions::Identity), Quat(0.5f, -0.5f, 0.5f, 0.5f));
    ExpectSurvivesRestart(Color("color", C::White()), C{0.1f, 0.2f, 0.3f, 0.4f});

    ExpectSurvivesRestart(FloatArray("floats", 1.0f, 1), std::vector<float>{0.1f, -0.0f, 3e38f});
    ExpectSurvivesRestart(IntArray("ints", 0, 2), std::vector<int>{std::numeric_limits<int>::max(), -7});
    // The elements cover an empty string, bytes outside ASCII, a bar inside the text and a string
    // of 255 characters, the longest that is accepted.
    ExpectSurvivesRestart(StringArray("strings", "x", 1),
                          std::vector<std::string>{"", "\xF0\x9F\x98\x80", "a|b", std::string(255, 'z')});
    // Seventeen flags are one more than two full bytes of bits, and indices 0, 3, 6, 9, 12 and 15
    // are set, so a wrong count or a shifted bit would show.
    std::vector<bool> bools(17);
    for (std::size_t i = 0; i < bools.size(); i += 3) bools[i] = true;
    ExpectSurvivesRestart(BoolArray("bools", false, 3), bools);
    ExpectSurvivesRestart(Vector2Array("vector2s", {}, 1), std::vector<V2>{{1, 2}, {-3, 4}});
    ExpectSurvivesRestart(Vector3Array("vector3s", {}, 1), std::vector<V3>{{1, 2, 3}});
    // The first quaternion is not of unit length, so normalising it on the way would be noticed.
    ExpectSurvivesRestart(QuaternionArray("quaternions", Engine::Quaternions::Identity, 1),
                          std::vector{Quat(1, 2, 3, 4), Quat(0, 0, 0, 1)});
    ExpectSurvivesRestart(ColorArray("colors", C::Black(), 0), std::vector<C>{C::Yellow(), C::Clear()});
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PrefsPropertyTest, VibrationSwitchIsOnAtFirstLaunch) {
    Bool vibration("VibrationEnabled", true);
    EXPECT_TRUE(vibration.Value());
    EXPECT_FALSE(Store().HasKey("VibrationEnabled")) << "reading must not store the default";

    vibration.Value(false);
    // A bool is stored as an int. The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Store().GetInt("VibrationEnabled", -1), 0);
    Restart();
    EXPECT_FALSE(Bool("VibrationEnabled", true).Value());

    // A stored 2 reads as false although it is not zero, while 1 reads as true.
    Store().SetInt("VibrationEnabled", 2);
    EXPECT_FALSE(vibration.Value());
    Store().SetInt("VibrationEnabled", 1);
    const bool on = vibration;
    EXPECT_TRUE(on);
}

TEST_F(PrefsPropertyTest, NothingIsCached) {
    Int a("shared", 1);
    Int b("shared", 2);
    a.Value(5);
    EXPECT_EQ(b.Value(), 5);
    // Both properties share the key but have their own defaults. Once the key is gone, a falls
    // back to 1 and b to 2.
    Store().DeleteKey("shared");
    EXPECT_EQ(a.Value(), 1);
    EXPECT_EQ(b.Get(), 2);
}

TEST_F(PrefsPropertyTest, AWriteTellsTheNewAndThePreviousValue) {
    Int property("count", 7);
    std::vector<int> told;
    std::vector<std::pair<int, int>> toldBoth;
    property.OnValueUpdated.Add([&](int value) { told.push_back(value); });
    property.OnValueUpdated2.Add([&](int previous, int value) { toldBoth.emplace_back(previous, value); });

    property.Value(3);
    // Nothing was stored before the first write, so the previous value is the default, 7.
    EXPECT_EQ(property.previousValue, 7);
    property.Set(3);  // the same value still counts as a write
    EXPECT_EQ(property.previousValue, 3);
    EXPECT_EQ(told, (std::vector<int>{3, 3}));
    EXPECT_EQ(toldBoth, (std::vector<std::pair<int, int>>{{7, 3}, {3, 3}}));
}

TEST_F(PrefsPropertyTest, AQuietWriteOfASingleValueLeavesEventsAndPreviousAlone) {
    String property("name", "none");
    int calls = 0;
    property.OnValueUpdated.Add([&](std::string) { ++calls; });
    property.OnValueUpdated2.Add([&](std::string, std::string) { ++calls; });
    property.Value("first");

    // The second argument switches the events off. For a single value previousValue stays as well:
    // it keeps "none" from the first write and not "first", and the two calls counted are that
    // write's one for each event.
    property.Set("second", false);
    EXPECT_EQ(property.Value(), "second");
    EXPECT_EQ(property.previousValue, "none");
    EXPECT_EQ(calls, 2);
}

TEST_F(PrefsPropertyTest, AQuietWriteOfAnArrayStillRefreshesPrevious) {
    IntArray property("levels", 0, 2);
    int calls = 0;
    property.OnValueUpdated.Add([&](const std::vector<int>&) { ++calls; });

    property.Set({1, 2, 3}, false);
    // Unlike a single value, an array takes over its previous value on a quiet write too: first
    // the default of two zeros, then {1, 2, 3}. The events stay silent in both cases.
    EXPECT_EQ(property.previousValue, (std::vector<int>{0, 0}));
    property.Set({4}, false);
    EXPECT_EQ(property.previousValue, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(property.Value(), std::vector<int>{4});
    EXPECT_EQ(calls, 0);
}

TEST_F(PrefsPropertyTest, TriggerEventsReadsTheStoreAfresh) {
    Bool property("VibrationEnabled", true);
    property.TriggerEvents();  // no listeners: nothing to do

    std::vector<bool> told;
    std::vector<std::pair<bool, bool>> toldBoth;
    property.OnValueUpdated.Add([&](bool value) { told.push_back(value); });
    property.OnValueUpdated2.Add([&](bool previous, bool value) { toldBoth.emplace_back(previous, value); });
    property.TriggerEvents();
    // This write goes past the property, so TriggerEvents has to read the store to hear of it.
    // previousValue is not touched by either trigger: it is false from the start, although the
    // default is true, so both pairs begin with false.
    PrefsX::SetBool("VibrationEnabled", false);
    property.TriggerEvents();

    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_EQ(toldBoth, (std::vector<std::pair<bool, bool>>{{false, true}, {false, false}}));
}

TEST_F(PrefsPropertyTest, EveryListenerHearsTheSameValuesWhenOneWritesAgain) {
    FloatArray property("weights", 1.0f, 1);
    std::vector<std::pair<std::vector<float>, std::vector<float>>> heard;
    const auto listen = [&](const std::vector<float>& previous, const std::vector<float>& value) {
        heard.emplace_back(previous, value);
        // The first listener writes in the middle of the round, quietly so that no new round
        // begins. That write changes both the stored value and previousValue; if they were read
        // afresh for the second listener, it would hear {2} and {9} instead of {1} and {2}.
        if (heard.size() == 1) property.Set({9.0f}, false);
    };
    property.OnValueUpdated2.Add(listen);
    property.OnValueUpdated2.Add(listen);

    property.Value({2.0f});
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], heard[1]);
    EXPECT_EQ(heard[0].first, std::vector<float>{1.0f});
    EXPECT_EQ(heard[0].second, std::vector<float>{2.0f});
    EXPECT_EQ(property.Value(), std::vector<float>{9.0f});
}

TEST_F(PrefsPropertyTest, ARefusedStringArrayWriteKeepsTheStoredValue) {
    StringArray property("names", "x", 1);
    property.Value({"kept"});
    // At 300 characters this is over the limit of 255, so the write is dropped as a whole and logs
    // one error that ends with the property's key.
    property.Value({std::string(300, 'a')});
    EXPECT_EQ(property.Value(), std::vector<std::string>{"kept"});
    EXPECT_EQ(Errors(), std::vector<std::string>{"Strings cannot be longer than 255 characters when setting names"});
}

TEST_F(PrefsPropertyTest, AsAFieldItWritesOnlyWhatNamesIt) {
    Bool vibration("VibrationEnabled", true);
    vibration.Value(false);
    Engine::SerializeContext out;
    // The stored value is false, yet the JSON holds just the key and the default of true: the
    // current value belongs to the store and not to the field.
    EXPECT_EQ(Engine::TypeOf<Bool>().toJson(&vibration, Engine::TypeOf<Bool>(), out),
              Engine::Json::parse(R"({"key": "VibrationEnabled", "defaultValue": true})"));

    FloatArray weights("weights", 0.5f, 3);
    const Engine::Json json = Engine::TypeOf<FloatArray>().toJson(&weights, Engine::TypeOf<FloatArray>(), out);
    EXPECT_EQ(json, Engine::Json::parse(R"({"key": "weights", "defaultValue": 0.5, "defaultSize": 3})"));

    FloatArray read("other", 1.0f, 1);
    Engine::DeserializeContext in;
    // The target starts with another key, default and size, so the checks below can pass only if
    // all three were replaced. Nothing is stored under "weights", hence three times 0.5.
    ASSERT_TRUE(Engine::TypeOf<FloatArray>().fromJson(&read, json, Engine::TypeOf<FloatArray>(), in, "weights"));
    EXPECT_EQ(read.key, "weights");
    EXPECT_EQ(read.defaultSize, 3);
    EXPECT_EQ(read.Value(), (std::vector<float>{0.5f, 0.5f, 0.5f}));

    // A wrong member leaves the property as it was.
    const Engine::Json bad = Engine::Json::parse(R"({"key": "renamed", "defaultValue": "yes"})");
    // The key in this JSON is valid and only the default has the wrong type, so a reader that
    // assigned members as it went would leave the property renamed.
    EXPECT_FALSE(Engine::TypeOf<Bool>().fromJson(&vibration, bad, Engine::TypeOf<Bool>(), in, "vibration"));
    EXPECT_EQ(vibration.key, "VibrationEnabled");
    EXPECT_TRUE(vibration.defaultValue);
    EXPECT_FALSE(in.errors.empty());
}

}  // namespace
}  // namespace PrefsProperty::Tests
