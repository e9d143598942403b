/*
 * Checks the two ways the engine reports a broken contract. The recoverable form logs one tagged
 * error and returns early to the caller, shown by the two small functions below. The fatal form,
 * for programmer errors, stops the program, so those cases use death tests and are skipped where
 * assertions are off.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Core/Contract.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "support/RuntimeFixture.h"

using namespace Engine;

namespace {

constexpr LogTag kTag{"Module"};

// The recoverable form: one tagged error, then the given value (or none) back to the caller.
int Half(int value) {
    // Returns from Half itself: 3 gives -1 and the division is not reached.
    ENGINE_FAIL_IF(value % 2 != 0, kTag, "odd: " + std::to_string(value), -1);
    return value / 2;
}

void Count(int value, int& counted) {
    // Without a last argument the macro returns nothing, for void functions. A rejected value
    // leaves `counted` as it was.
    ENGINE_FAIL_IF(value < 0, kTag, "negative");
    counted += value;
}

TEST(ContractTest, AFailureLogsOneTaggedErrorAndReturns) {
    LogCapture log;
    EXPECT_EQ(Half(4), 2);
    EXPECT_EQ(Half(3), -1);
    int counted = 0;
    Count(2, counted);
    Count(-5, counted);
    EXPECT_EQ(counted, 2);
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].message, "[Module] odd: 3");
    EXPECT_EQ(log.Entries()[1].message, "[Module] negative");
    EXPECT_EQ(log.Count(LogType::Error), 2u);
}

// Programmer errors stop the program where they are checked; a release build lets them through.
class ContractDeathTest : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        if (!ContractsChecked()) GTEST_SKIP() << "assertions are off in this build";
        // In this style the child process runs the test again from its start up to the death
        // statement, rather than going on from a bare fork.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        RuntimeFixture::SetUp();
    }
};

TEST_F(ContractDeathTest, ANoneHandleDereferencedStops) {
    Ref<SceneObject> none;
    EXPECT_DEATH((void)none->Name(), "\\[Assert\\] A none handle was dereferenced");
    SceneObject& object = runtime->CreateObject("Gone");
    // A handle whose object has been destroyed reads as none, so it stops in the same way as one
    // that was never set.
    Ref<SceneObject> gone(object);
    runtime->DestroyImmediate(object);
    EXPECT_DEATH((void)(*gone).Name(), "none handle");
}

TEST_F(ContractDeathTest, ATransformDestroyedOnItsOwnStops) {
    SceneObject& object = runtime->CreateObject("Body");
    // The statement runs in a child process, so here the object is still whole for the second
    // check.
    EXPECT_DEATH(runtime->Destroy(object.GetTransform()),
                 "\\[Assert\\] A transform cannot be destroyed on its own.*Body");
    EXPECT_DEATH(runtime->DestroyImmediate(object.GetTransform()), "destroy its object: Body");
}

TEST_F(ContractDeathTest, ASecondTransformOnAnObjectStops) {
    SceneObject& object = runtime->CreateObject("Twice");
    // CreateObject has already given the object its transform, so a single added one is the
    // second.
    EXPECT_DEATH(object.AddComponent(std::make_unique<Transform>()), "\\[Assert\\] An object has one transform; Twice");
}

}  // namespace
