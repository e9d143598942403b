/*
 * Steps an Animator through a two-state controller and checks parameter access, one transition and
 * the events of the state it enters. The fixture puts the Animator on the same object as a
 * receiver component; state events name the methods registered for that receiver, so its counters
 * show from outside which events fired and with what value.
 */
#include <gtest/gtest.h>

#include "engine/Animation/Animator.h"
#include "engine/Reflection/Registration.h"
#include "support/RuntimeFixture.h"

using namespace Engine;

namespace Sample {
class FinishReceiver : public Component {
public:
    int ended = 0;
    int lastValue = 0;
    void EndFinish() { ++ended; }
    void Mark(int value) { lastValue = value; }
};
}  // namespace Sample

ENGINE_REGISTER(Sample::FinishReceiver) {
    type.Method("EndFinish", &Sample::FinishReceiver::EndFinish);
    type.Method("Mark", &Sample::FinishReceiver::Mark, {"value"});
}

namespace {

class AnimatorTest : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        controller.parameters = {{"MoveSpeed", AnimatorParameterType::Float, 0, 0, false},
                                 {"Finish", AnimatorParameterType::Bool, 0, 0, false},
                                 {"FinishTrigger", AnimatorParameterType::Trigger, 0, 0, false}};
        // Finish lasts 1.0 and does not loop; with that length the event at 0.25 falls at the same
        // moment whether it is read as seconds or as a share of the state.
        controller.states = {{"Run", 0.5f, true, {}},
                             {"Finish", 1.0f, false, {{0.25f, "Mark", 7}, {1.0f, "EndFinish", nullptr}}}};
        controller.transitions = {
            {"Any", "Finish", {{"Finish", ConditionMode::If, 0}, {"FinishTrigger", ConditionMode::If, 0}}, -1}};
        auto& object = SceneObject::Create("finish");
        receiver = &object.AddComponent<Sample::FinishReceiver>();
        animator = &object.AddComponent<Animator>();
        animator->SetController(&controller);
    }
    AnimatorController controller;
    Animator* animator = nullptr;
    Sample::FinishReceiver* receiver = nullptr;
};

TEST_F(AnimatorTest, ParametersByNameAndAMissingOneWarnsOnce) {
    animator->SetFloat("MoveSpeed", 3.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeed"), 3.5f);
    animator->SetBool("Sneaking", true);
    // With the next call this makes three refused writes, yet two warnings are expected below, so
    // neither the repeat nor the later read of Sneaking may add one.
    animator->SetBool("Sneaking", true);
    animator->SetInteger("MoveSpeed", 2);  // wrong kind: also refused
    EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeed"), 3.5f);
    EXPECT_FALSE(animator->GetBool("Sneaking"));
    EXPECT_EQ(log.Count(LogType::Warning), 2u) << "one per name: Sneaking, and MoveSpeed as an int";
}

TEST_F(AnimatorTest, ATransitionConsumesItsTriggerAndTheStateCallsItsEventsOnce) {
    Steps(2);
    EXPECT_EQ(animator->CurrentState(), "Run");
    animator->SetBool("Finish", true);
    Steps(1);
    EXPECT_EQ(animator->CurrentState(), "Run") << "both conditions are needed";
    animator->SetTrigger("FinishTrigger");
    Steps(1);
    EXPECT_EQ(animator->CurrentState(), "Finish");
    EXPECT_FALSE(animator->IsTriggerSet("FinishTrigger"));
    Steps(20);  // 1/3 s
    EXPECT_EQ(receiver->lastValue, 7);
    EXPECT_EQ(receiver->ended, 0);
    // 20 + 60 steps of 1/60 s make 1.33 s, a third of a second past the end, so an event fired
    // again on every step there would push the count above one.
    Steps(60);
    EXPECT_EQ(receiver->ended, 1) << "a state that does not loop fires its last event once";
}

}  // namespace
