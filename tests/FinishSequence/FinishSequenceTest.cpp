/*
 * Builds a small scene around one finish sequence, taps it directly and reads back the gauge, the
 * fill colour, the sparks and the animator parameters. SetUp wires the whole scene, so a test
 * begins with a complete sequence and may take parts away. Values that take several frames to
 * settle are read after stepping the runtime, while the kill flag and the active states are read
 * straight after the call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FinishSequence.h"
#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Core/SceneObject.h"
#include "engine/Graphics/ParticleSystem.h"
#include "engine/Math/Color.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"
#include "support/RuntimeFixture.h"

namespace {

using Engine::AnimatorParameterType;

// The start colour, A and B lie at least 0.4 apart in green (1, 0.6 and 0), so the 0.01 tolerance
// of ExpectColor cannot take one for another.
const Engine::Color kStart{1.0f, 1.0f, 1.0f, 1.0f};
const Engine::Color kColorA{1.0f, 0.6f, 0.0f, 1.0f};
const Engine::Color kColorB{1.0f, 0.0f, 0.0f, 1.0f};

// A sequence wired as a scene would: a gauge with its fill, a prompt, tap particles and three controllers.
class FinishSequenceTest : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The three animators share this controller, so a parameter that reads false on one of
        // them exists there and was simply left unset.
        controller.parameters = {{"kill", AnimatorParameterType::Bool},
                                 {"Finish", AnimatorParameterType::Bool},
                                 {"FinishTrigger", AnimatorParameterType::Trigger}};
        // The component is added before its references are assigned, so the wiring up to EndBatch
        // is done as one batch.
        runtime->BeginBatch();
        sequence = &Engine::SceneObject::Create("Finish").AddComponent<FinishSequence>();
        Engine::SceneObject& gauge = Engine::SceneObject::Create("Gauge");
        gauge.UseTransform<Engine::RectTransform>();
        sequence->slider = &gauge.AddComponent<Engine::Slider>();
        Engine::SceneObject& fillObject = Engine::SceneObject::Create("Fill", &gauge.GetTransform());
        fillObject.UseTransform<Engine::RectTransform>();
        sequence->fill = &fillObject.AddComponent<Engine::Image>();
        sequence->fill->SetColor(kStart);
        sequence->text = &Engine::SceneObject::Create("Tap!");
        sequence->tapFeedback = &Engine::SceneObject::Create("Sparks").AddComponent<Engine::ParticleSystem>();
        sequence->colorA = kColorA;
        sequence->colorB = kColorB;
        // The order is part of the wiring: StartFinish is expected to trigger index 0, leave index
        // 1 alone and flag index 2.
        for (const char* name : {"Runner", "Boss", "SetPiece"}) {
            auto& animator = Engine::SceneObject::Create(name).AddComponent<Engine::Animator>();
            animator.SetController(&controller);
            sequence->animators.emplace_back(&animator);
        }
        runtime->EndBatch();
    }

    void Taps(int count) {
        for (int i = 0; i < count; ++i) sequence->tap();
        Steps(40);  // the gauge and the fill settle
    }
    static void ExpectColor(const Engine::Color& actual, const Engine::Color& expected) {
        EXPECT_NEAR(actual.r, expected.r, 0.01f);
        EXPECT_NEAR(actual.g, expected.g, 0.01f);
        EXPECT_NEAR(actual.b, expected.b, 0.01f);
    }
    bool AnyKill() const {
        for (const auto& animator : sequence->animators) {
            if (animator->GetBool("kill")) return true;
        }
        return false;
    }

    Engine::AnimatorController controller;
    FinishSequence* sequence = nullptr;
};

TEST_F(FinishSequenceTest, ElevenTapsFillTheGaugeAndTheTwelfthCompletesTheSequence) {
    Taps(3);
    EXPECT_NEAR(sequence->slider->Value(), 3.0f / 11.0f, 0.01f);
    ExpectColor(sequence->fill->GetColor(), kStart);
    EXPECT_GT(sequence->tapFeedback->ParticleCount(), 0);
    Taps(1);
    ExpectColor(sequence->fill->GetColor(), kColorA);
    Taps(3);
    ExpectColor(sequence->fill->GetColor(), kColorB);

    Taps(4);
    EXPECT_EQ(sequence->curPoints, 11);
    EXPECT_NEAR(sequence->slider->Value(), 1.0f, 0.01f) << "11 of 11";
    EXPECT_FALSE(sequence->kill);
    EXPECT_FALSE(AnyKill());
    EXPECT_TRUE(sequence->text->ActiveSelf());
    EXPECT_TRUE(sequence->slider->Owner().ActiveSelf());

    // This tap bypasses Taps and its 40 steps, so the flag and the hidden objects are checked
    // before another frame has run. The animators are read one step later.
    sequence->tap();
    EXPECT_TRUE(sequence->kill);
    EXPECT_EQ(sequence->curPoints, 11);
    EXPECT_FALSE(sequence->text->ActiveSelf());
    EXPECT_FALSE(sequence->slider->Owner().ActiveSelf());
    Steps(1);
    for (const auto& animator : sequence->animators) EXPECT_TRUE(animator->GetBool("kill")) << animator->Owner().Name();
}

TEST_F(FinishSequenceTest, StartFinishFlagsTheSetPieceAndTriggersTheRunner) {
    sequence->StartFinish();
    EXPECT_TRUE(sequence->animators[0]->IsTriggerSet("FinishTrigger"));
    EXPECT_TRUE(sequence->animators[2]->GetBool("Finish"));
    EXPECT_FALSE(sequence->animators[1]->GetBool("Finish"));
    EXPECT_FALSE(sequence->animators[1]->IsTriggerSet("FinishTrigger"));

    // With one animator left, index 2 is gone. The log is cleared first, so the single error
    // counted below belongs to this second call.
    sequence->animators.resize(1);
    log.Clear();
    sequence->StartFinish();
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains("Finish"));
}

}  // namespace
