/*
 * Registers the test components and the Mood enum, so that the panel can find, read and write
 * their members by name. The Command given to a member, together with its type, decides which
 * editor it gets.
 */
#include "TalvexFixture.h"

#include "VantorTools/Talvex/Command.h"
#include "engine/Reflection/Registration.h"

using VantorTools::Talvex::Command;

// Listed out of value order, so a drop-down sorted by value differs from the order given here.
ENGINE_REGISTER_ENUM(TalvexTests::Mood, {"Calm", 0}, {"Angry", 2}, {"Sleepy", 1})

ENGINE_REGISTER(TalvexTests::Tunable) {
    using T = TalvexTests::Tunable;
    constexpr const char* command = Command::AttributeName;
    type.Field("level", &T::level).Attr(command, Command(2));
    type.Field("width", &T::width).Attr(command, Command(10, 200));
    type.Field("speed", &T::speed).Attr(command, Command("how fast"));
    type.Field("weight", &T::weight).Attr(command, Command(0.0f, 4.0f));
    type.Field("pace", &T::pace).Attr(command, Command(0.5f));
    type.Field("count", &T::count).Attr(command, Command());
    type.Field("on", &T::on).Attr(command, Command());
    type.Field("title", &T::title).Attr(command, Command());
    type.Field("mood", &T::mood).Attr(command, Command());
    type.Field("offset", &T::offset).Attr(command, Command());
    type.Field("size", &T::size).Attr(command, Command());
    type.Field("tint", &T::tint).Attr(command, Command());
    type.Field("untouched", &T::untouched);
    // The parameter names are given by hand, in the order of Hop's parameters, and title their
    // editors.
    type.Method("Hop", &T::Hop, {"high", "word", "far"}).Attr(command, Command("jumps"));
    type.Method("Ping", &T::Ping).Attr(command, Command(""));
}

ENGINE_REGISTER(TalvexTests::FieldsOnly) {
    type.Field("speed", &TalvexTests::FieldsOnly::speed).Attr(Command::AttributeName, Command(0.0f, 10.0f));
}
