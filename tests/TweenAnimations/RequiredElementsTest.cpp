/*
 * Tests that an animation brings the component or transform it works on, and does so once. The
 * check runs for an object built step by step from code and for one built in a batch that lists
 * the element itself after the animation. A last test plays a fade on a group that nobody added by
 * hand.
 */
#include <gtest/gtest.h>

#include "TweenAnimations/DOAnchorPos.h"
#include "TweenAnimations/DOFade.h"
#include "TweenAnimations/DOFillAmount.h"
#include "TweenAnimationsFixture.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

namespace {

using namespace TweenAnimations;

class RequiredElementsTest : public Testing::TweenAnimationsFixture {};

// How many of what each animation needs its object carries.
template <typename Element>
size_t Count(const Engine::SceneObject& object) {
    // An object has a single transform, which is replaced and not added to, so it counts as 1 or 0
    // by its type.
    if constexpr (std::is_base_of_v<Engine::Transform, Element>) {
        return dynamic_cast<const Element*>(&object.GetTransform()) ? 1 : 0;
    } else {
        return object.GetComponents<Element>().size();
    }
}

template <typename Animation, typename Element>
void ExpectAddedOnce(Engine::Runtime& runtime, Engine::LogCapture& log) {
    // From code, on an object that lacks the element.
    Engine::SceneObject& bare = Engine::SceneObject::Create("Bare");
    bare.AddComponent<Animation>();
    EXPECT_EQ(Count<Element>(bare), 1u);

    // As a scene file builds an object: the element listed after the animation is not added a second time.
    runtime.BeginBatch();
    Engine::SceneObject& built = Engine::SceneObject::Create("Built");
    built.AddComponent<Animation>();
    if constexpr (std::is_base_of_v<Engine::Transform, Element>) {
        built.UseTransform<Element>();
    } else {
        built.AddComponent<Element>();
    }
    // Creation steps wait for the batch to close, so the count means something only after this
    // line.
    runtime.EndBatch();
    EXPECT_EQ(Count<Element>(built), 1u);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

TEST_F(RequiredElementsTest, EachAnimationGetsTheElementItAnimatesExactlyOnce) {
    ExpectAddedOnce<DOFade, Engine::CanvasGroup>(*runtime, log);
    ExpectAddedOnce<DOFillAmount, Engine::Image>(*runtime, log);
    ExpectAddedOnce<DOAnchorPos, Engine::RectTransform>(*runtime, log);
}

TEST_F(RequiredElementsTest, AFadeAddedFromCodeFadesTheGroupItBroughtWithoutAnError) {
    Engine::SceneObject& panel = Engine::SceneObject::Create("Panel");
    DOFade& fade = panel.AddComponent<DOFade>();
    fade.startAlpha = 0.0f;
    fade.endAlpha = 1.0f;
    fade.duration = 0.5f;
    // Sets the alpha to 0 at once, so the 1 read after 0.6 s has to come from the 0.5 s tween.
    fade.Display(false, false);
    EXPECT_FLOAT_EQ(panel.GetComponent<Engine::CanvasGroup>()->Alpha(), 0.0f);
    fade.Display(true, true);
    Advance(0.6);
    EXPECT_FLOAT_EQ(panel.GetComponent<Engine::CanvasGroup>()->Alpha(), 1.0f);
    EXPECT_FALSE(log.Contains("has no canvas group"));
}

}  // namespace
