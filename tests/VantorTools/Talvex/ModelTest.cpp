// The marks and the scan: what a command holds, and which records a scan makes in which order.
#include <gtest/gtest.h>

#include "TalvexFixture.h"
#include "VantorTools/Talvex/Command.h"
#include "VantorTools/Talvex/Talvex.h"
#include "engine/Reflection/Registration.h"

namespace {

using VantorTools::Talvex::Command;
using VantorTools::Talvex::Talvex;

// Shared is overridden in Derived and Inherited is not, so a scan of Derived meets both kinds of
// base method.
struct Base : Engine::Component {
    float baseField = 1.0f;
    virtual void Shared() {}
    void Inherited() {}
};
struct Derived : Base {
    int ownField = 2;
    void Shared() override {}
    void Own() {}
};

}  // namespace

ENGINE_REGISTER(Base) {
    // The type of the literal picks the constructor: 0.5f gives a float step, while the 3 used for
    // ownField gives an int step.
    type.Field("baseField", &Base::baseField).Attr(Command::AttributeName, Command(0.5f));
    type.Method("Shared", &Base::Shared).Attr(Command::AttributeName, Command("from the base"));
    type.Method("Inherited", &Base::Inherited).Attr(Command::AttributeName, Command(""));
}

ENGINE_REGISTER(Derived) {
    // This link lets a scan of Derived reach the members registered for Base.
    type.Base<Base>();
    type.Field("ownField", &Derived::ownField).Attr(Command::AttributeName, Command(3));
    type.Method("Own", &Derived::Own).Attr(Command::AttributeName, Command(""));
    type.Method("Shared", &Derived::Shared);  // the override carries no mark of its own
}

namespace {

TEST(CommandTest, EachConstructorSetsOnlyItsOwnFieldsAndTheAttributeKeepsThemAll) {
    struct Case {
        Command command;
        std::string description;
        int stepInt;
        Engine::Vector2Int rangeInt;
        float stepFloat;
        Engine::Vector2 rangeFloat;
    };
    // Each row lists all five values that must come back, so a constructor that also touched a
    // neighbouring field would show. Command(2) must leave stepFloat at 0, just as Command(0.5f)
    // must leave stepInt at 0.
    const Case cases[] = {
        {Command("hint"), "hint", 0, {0, 0}, 0.0f, {0.0f, 0.0f}},   {Command(2), "", 2, {0, 0}, 0.0f, {0.0f, 0.0f}},
        {Command(10, 200), "", 0, {10, 200}, 0.0f, {0.0f, 0.0f}},   {Command(0.5f), "", 0, {0, 0}, 0.5f, {0.0f, 0.0f}},
        {Command(-1.5f, 2.5f), "", 0, {0, 0}, 0.0f, {-1.5f, 2.5f}},
    };
    for (const Case& c : cases) {
        // The command goes through JSON and is picked out from among other attributes. If it were
        // not found, value() would throw and fail the test.
        const Command read = Command::Of({{"Tooltip", "x"}, {Command::AttributeName, Engine::Json(c.command)}}).value();
        EXPECT_EQ(read.description, c.description);
        EXPECT_EQ(read.stepInt, c.stepInt);
        EXPECT_EQ(read.rangeInt, c.rangeInt);
        EXPECT_EQ(read.stepFloat, c.stepFloat);
        EXPECT_EQ(read.rangeFloat, c.rangeFloat);
    }
    EXPECT_FALSE(Command::Of({{"Tooltip", "x"}}).has_value());
    // The short JSON form marks a method too; a malformed member keeps its default.
    const Command shortForm = Command::FromJson({{"description", ""}, {"rangeInt", "wide"}});
    // "wide" is not a pair of ints, so the range keeps its default of (0, 0) and the other member
    // is still read.
    EXPECT_EQ(shortForm.rangeInt, Engine::Vector2Int(0, 0));
}

using ScanTest = Testing::TalvexFixture;

TEST_F(ScanTest, MethodsOwnThenInheritedThenFieldsOwnThenInherited) {
    auto& derived = Spawn<Derived>("Derived");
    Talvex::Scan({&derived});
    ASSERT_EQ(Talvex::minions.size(), 1u);
    const Talvex::Minion& record = Talvex::minions[0];
    std::vector<std::string> methods;
    for (const auto& method : record.methods) methods.push_back(method.info->name + ":" + method.attribute.description);
    // Shared is listed once, among the methods of Derived, although both classes register it. Its
    // override has no mark, so the description comes from the mark in Base.
    EXPECT_EQ(methods, (std::vector<std::string>{"Own:", "Shared:from the base", "Inherited:"}));
    std::vector<std::string> fields;
    for (const auto& field : record.fields) fields.push_back(field.field);
    EXPECT_EQ(fields, (std::vector<std::string>{"ownField", "baseField"}));
    EXPECT_EQ(record.fields[0].attribute.stepInt, 3);
}

TEST_F(ScanTest, OneRecordPerMarkedComponentInFirstAppearanceOrder) {
    auto& first = Spawn<TalvexTests::Tunable>("First");
    auto& unmarked = Engine::SceneObject::Create("Plain").GetTransform();
    auto& second = Spawn<TalvexTests::Tunable>("Second");
    auto& fields = Spawn<TalvexTests::FieldsOnly>("Fields");
    // The order of this list counts, not the order of creation: second comes before first. The
    // list also holds a component without marks, a repeated one and a null, and none of them adds
    // a record.
    Talvex::Scan({&second, &unmarked, &fields, &first, &second, nullptr});
    ASSERT_EQ(Talvex::minions.size(), 3u);
    EXPECT_EQ(Talvex::minions[0].mono.Get(), &second);
    EXPECT_EQ(Talvex::minions[1].mono.Get(), &fields);
    EXPECT_EQ(Talvex::minions[2].mono.Get(), &first);
    // A component listed twice adds its members twice to its one record, as the reflection lists them.
    EXPECT_EQ(Talvex::minions[0].methods.size(), 4u);
    // first is listed once and has its two methods, Hop and Ping. second is listed twice and so
    // has four.
    EXPECT_EQ(Talvex::minions[2].methods.size(), 2u);

    // The records are shared by all scans, and each scan replaces them. One that finds no marks
    // leaves the list empty instead of keeping the three from before.
    Talvex::Scan({&unmarked});
    EXPECT_TRUE(Talvex::minions.empty());
}

}  // namespace
