/*
 * Runs transitions directly on a shown menu, without going through Menu::Show, and checks their
 * start state, timing, end state and callback. Play notes the real time and counts callbacks; the
 * tests then step the runtime and read alpha, position or scale from the body. The manager tracks
 * the running transition per menu, so a new run replaces the old one. A table of factories lets
 * the clock tests repeat the same checks on each kind it lists.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "MenuFixture.h"
#include "VantorTools/Menus/Transitions/Animator.h"
#include "VantorTools/Menus/Transitions/Move.h"
#include "VantorTools/Menus/Transitions/MoveAndFade.h"
#include "VantorTools/Menus/Transitions/Pop.h"
#include "VantorTools/Menus/Transitions/Scale.h"
#include "VantorTools/Menus/Transitions/Wait.h"
#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"

namespace T = VantorTools::Menus::Transitions;
using Engine::Vector2;
using Engine::Vector3;
using VantorTools::Menus::Menu;
using VantorTools::Menus::MenuManager;

namespace {

class TransitionTest : public Testing::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        menu = &AddMenu("Menu");
        manager = &MakeManager();
        // Puts the menu on screen at once, with no transition, so that nothing is running on it
        // when a test calls Play.
        menu->ShowImmediately({}, false);
    }
    Engine::RectTransform& BodyRect() { return *menu->GetBody()->RectTransform(); }
    Vector3 BodyScale() { return menu->GetBody()->GetTransform().LocalScale(); }
    // Real time, which goes on when the game's time scale is 0.
    double Elapsed() const { return Engine::Time::UnscaledTime() - start; }
    void Play(T::Transition& transition) {
        // Taken before Play, because a run can end and call back inside it.
        start = Engine::Time::UnscaledTime();
        transition.Play(*menu, [this] { ++calls; });
    }

    Menu* menu = nullptr;
    MenuManager* manager = nullptr;
    double start = 0.0;
    // Counts callbacks from Play. Tests that play several transitions set it back to 0 for each.
    int calls = 0;
};

TEST_F(TransitionTest, AFadeFollowsRealTimeAndCallsBackInTheFrameItEnds) {
    T::Fade& fade = MakeFade(0.25f);
    Play(fade);
    // The start alpha is applied inside Play, before the first step.
    EXPECT_FLOAT_EQ(AlphaOf(*menu), 0.0f);
    EXPECT_TRUE(manager->HasRunningTransition(*menu));
    while (Elapsed() < 0.125 - 1e-9) Steps(1);
    // The tolerance covers overshooting the halfway time by part of a step. With sixtieth-second
    // steps the loop stops after 8, at 0.133 s, where a linear fade is at 0.533.
    EXPECT_NEAR(AlphaOf(*menu), 0.5f, 0.04f);
    while (true) {
        Steps(1);
        // Leaves the loop on the very step that reaches the duration, so the checks after it prove
        // that the final alpha and the callback come in that same frame. The small margin absorbs
        // rounding in the summed step times.
        if (Elapsed() + 1e-9 >= 0.25) break;
        EXPECT_LT(AlphaOf(*menu), 1.0f);
        EXPECT_EQ(calls, 0);
    }
    EXPECT_EQ(AlphaOf(*menu), 1.0f);
    EXPECT_EQ(calls, 1);
    Steps(10);
    EXPECT_EQ(calls, 1);
}

// Positions are multiplied by the body's size, so x = 1 becomes 1080 here. No duration is set: the
// default has to last longer than 10 steps and no more than 20.
TEST_F(TransitionTest, AMoveWorksInBodySizes) {
    auto& move = Keep(std::make_unique<T::Move>());
    move.SetPositions({1.0f, 0.0f}, {0.0f, 0.0f});
    Play(move);
    EXPECT_EQ(BodyRect().AnchoredPosition(), Vector2(1080.0f, 0.0f));
    Steps(10);
    const float midway = BodyRect().AnchoredPosition().x;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1080.0f);
    Steps(10);
    EXPECT_EQ(BodyRect().AnchoredPosition(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(calls, 1);
    // SetToFrom and SetToTo place the body at either end without playing, and use the same
    // scaling.
    move.SetToFrom(*menu);
    EXPECT_EQ(BodyRect().AnchoredPosition(), Vector2(1080.0f, 0.0f));
    move.SetToTo(*menu);
    EXPECT_EQ(BodyRect().AnchoredPosition(), Vector2(0.0f, 0.0f));
}

TEST_F(TransitionTest, AMoveAndFadeEndsAtItsPositionInBodySizesAndHonoursTheFadeDelay) {
    auto& moveAndFade = Keep(std::make_unique<T::MoveAndFade>());
    auto& p = moveAndFade.Properties();
    p.ToPosition = {0.0f, 1.0f};
    p.FadeDelay = 0.5f;
    p.FadeDuration = 0.25f;
    // The fade half sets the total, 0.5 + 0.25 = 0.75 s, as the move half ends earlier.
    EXPECT_FLOAT_EQ(p.TotalDuration(), 0.75f);
    Play(moveAndFade);
    while (Elapsed() < 0.5 - 1e-9) {
        EXPECT_FLOAT_EQ(AlphaOf(*menu), 0.0f) << Elapsed();
        Steps(1);
    }
    EXPECT_EQ(BodyRect().AnchoredPosition(), Vector2(0.0f, 1920.0f));  // the move part is long over
    EXPECT_EQ(calls, 0);
    ASSERT_GT(StepsUntil([&] { return calls == 1; }), 0);
    EXPECT_GE(Elapsed(), 0.75);
    // The end may be seen up to one step late; half a step more allows for rounding.
    EXPECT_LT(Elapsed(), 0.75 + 1.5 / 60.0);
    EXPECT_FLOAT_EQ(AlphaOf(*menu), 1.0f);
}

// The curve peaks at 1.3 on its way to 1, so the scale must not be clamped as alpha is.
TEST_F(TransitionTest, APopWhoseCurveGoesAboveOneOvershootsAndEndsExactly) {
    auto& pop = Keep(std::make_unique<T::Pop>());
    pop.Properties().ScaleCurve = Engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 3.0f}, {0.6f, 1.3f}, {1.0f, 1.0f}});
    Play(pop);
    EXPECT_EQ(BodyScale(), Vector3(0.0f));
    float highest = 0.0f;
    // The time limit ends the loop if the callback never comes.
    while (calls == 0 && Elapsed() < 1.0) {
        Steps(1);
        highest = std::max(highest, BodyScale().x);
    }
    // Steps may fall to either side of the peak, so the check asks for 1.1 and not the full 1.3.
    EXPECT_GT(highest, 1.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(BodyScale(), Vector3(1.0f));
    EXPECT_FLOAT_EQ(AlphaOf(*menu), 1.0f);
}

TEST_F(TransitionTest, AlphaStaysWithinRangeWhenTheFadeCurveOvershoots) {
    T::Fade& fade = MakeFade(0.25f);
    // Halfway the curve gives 1.5, which on a fade from 0 to 1 would be an alpha of 1.5 without a
    // limit.
    fade.SetCurve(Engine::AnimationCurve({{0.0f, 0.0f}, {0.5f, 1.5f}, {1.0f, 1.0f}}));
    Play(fade);
    while (calls == 0) {
        Steps(1);
        EXPECT_LE(AlphaOf(*menu), 1.0f);
    }
}

// Each kind on its own clock: with the game's time scale at 0 only the real-time ones end.
struct ClockCase {
    const char* name;
    // A factory rather than an object, since each test needs fresh transitions with its own
    // duration.
    std::function<std::unique_ptr<T::Transition>(float duration)> make;
    // True when the kind ends by real time, false when it stops along with the time scale.
    bool realTime;
};

// The order matters: a test below picks Wait by its index, 5.
const ClockCase kClockCases[] = {
    {"Fade",
     [](float d) {
         auto t = std::make_unique<T::Fade>();
         t->SetDuration(d);
         return std::unique_ptr<T::Transition>(std::move(t));
     },
     true},
    {"Move",
     [](float d) {
         auto t = std::make_unique<T::Move>();
         t->SetDuration(d);
         return std::unique_ptr<T::Transition>(std::move(t));
     },
     true},
    {"Scale",
     [](float d) {
         auto t = std::make_unique<T::Scale>();
         t->SetDuration(d);
         return std::unique_ptr<T::Transition>(std::move(t));
     },
     true},
    {"MoveAndFade",
     [](float d) {
         auto t = std::make_unique<T::MoveAndFade>();
         // Both halves get the duration, so that the default length of one cannot outlast the
         // other.
         t->Properties().FadeDuration = d;
         t->Properties().MoveDuration = d;
         return std::unique_ptr<T::Transition>(std::move(t));
     },
     true},
    {"Pop",
     [](float d) {
         auto t = std::make_unique<T::Pop>();
         t->Properties().FadeDuration = d;
         t->Properties().ScaleDuration = d;
         return std::unique_ptr<T::Transition>(std::move(t));
     },
     true},
    {"Wait",
     [](float d) {
         auto t = std::make_unique<T::Wait>();
         t->SetDuration(d);
         return std::unique_ptr<T::Transition>(std::move(t));
     },
     false},
    {"Animator",
     [](float d) {
         // No parameter is set, so this case tests only the waiting part.
         auto t = std::make_unique<T::Animator>();
         t->SetDuration(d);
         return std::unique_ptr<T::Transition>(std::move(t));
     },
     false},
};

TEST_F(TransitionTest, WithTheTimeScaleAtZeroOnlyTheRealTimeKindsEnd) {
    runtime->SetTimeScale(0.0f);
    for (const ClockCase& c : kClockCases) {
        calls = 0;
        T::Transition& transition = Keep(c.make(0.25f));
        Play(transition);
        Steps(30);
        EXPECT_EQ(calls, c.realTime ? 1 : 0) << c.name;
        // The game-time kinds are still running here. Stopping them keeps a late callback from
        // being counted for the next kind.
        manager->StopTransition(*menu);
    }
    runtime->SetTimeScale(1.0f);
    calls = 0;
    // Entry 5 is Wait. That it ends with the scale back at 1 shows the stopped clock held it up
    // before.
    T::Transition& wait = Keep(kClockCases[5].make(0.25f));
    Play(wait);
    EXPECT_GT(StepsUntil([&] { return calls == 1; }), 0);
}

// Real-time kinds finish before Play returns. Game-time kinds remain registered as running and
// finish on the next step; after that step each kind has called back exactly once.
TEST_F(TransitionTest, ZeroDurationsEndInsidePlayExceptTheGameTimeKinds) {
    for (const ClockCase& c : kClockCases) {
        calls = 0;
        T::Transition& transition = Keep(c.make(0.0f));
        Play(transition);
        EXPECT_EQ(calls, c.realTime ? 1 : 0) << c.name;
        EXPECT_EQ(manager->HasRunningTransition(*menu), !c.realTime) << c.name;
        Steps(1);
        EXPECT_EQ(calls, 1) << c.name;
    }
}

// The run belongs to the menu, not to the transition object, so a different transition replaces
// it.
TEST_F(TransitionTest, ANewRunOnTheSameMenuStopsTheRunningOneWhichNeverCallsBack) {
    int firstCalls = 0;
    T::Fade& slow = MakeFade(0.5f);
    slow.Play(*menu, [&] { ++firstCalls; });
    Steps(3);
    T::Fade& quick = MakeFade(0.1f, 1.0f, 0.5f);
    Play(quick);
    Steps(60);
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(calls, 1);
    // The slow fade would have ended at 1, so 0.5 shows that it wrote nothing after it was
    // replaced.
    EXPECT_FLOAT_EQ(AlphaOf(*menu), 0.5f);
}

// Besides setting the scale, SetToFrom must end the run, or the next step would overwrite the
// start state. The stopped run does not call back.
TEST_F(TransitionTest, SetToFromStopsTheRunAndPutsTheStartState) {
    auto& scale = Keep(std::make_unique<T::Scale>());
    scale.SetScales(Vector3(0.5f), Vector3(2.0f));
    Play(scale);
    Steps(5);
    scale.SetToFrom(*menu);
    EXPECT_FALSE(manager->HasRunningTransition(*menu));
    EXPECT_EQ(BodyScale(), Vector3(0.5f));
    Steps(30);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(BodyScale(), Vector3(0.5f));
}

// With no body there is nothing to animate, so the run ends inside Play, and a caller that waits
// for the callback is not left hanging.
TEST_F(TransitionTest, AMenuWithoutABodyIsOneErrorNamingItAndStillCallsBack) {
    menu->SetBody(nullptr);
    log.Clear();
    Play(MakeFade(0.25f));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains("Menu"));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
}

}  // namespace

namespace {

// Two Animator types meet here: the engine component that holds the parameters, and the transition
// that sets one of them and then waits. The component sits on a child of the menu, so the
// transition has to look below the menu itself.
TEST_F(TransitionTest, TheAnimatorKindSetsTheMenusParameterThenWaitsGameTime) {
    Engine::AnimatorController controller;
    controller.parameters.push_back({"Open", Engine::AnimatorParameterType::Bool});
    Engine::SceneObject& child = Engine::SceneObject::Create("Visual", &menu->GetTransform());
    auto& animator = child.AddComponent<Engine::Animator>();
    animator.SetController(&controller);
    ASSERT_FALSE(animator.GetBool("Open"));

    auto& open = Keep(std::make_unique<T::Animator>());
    open.SetParameter(T::Animator::ParameterTypes::Bool, "Open");
    open.SetDuration(0.5f);
    Play(open);
    EXPECT_TRUE(animator.GetBool("Open"));
    EXPECT_EQ(calls, 0);
    ASSERT_GT(StepsUntil([&] { return calls == 1; }), 0);
    // Elapsed() reads real time, which this kind does not follow, so another clock is used.
    EXPECT_GE(Engine::Time::TimeSinceStart() + 1e-6, 0.5);
    // The controller is local to this test, while the component lives until the fixture is torn
    // down. Detaching it avoids a dangling pointer.
    animator.SetController(nullptr);
}

}  // namespace
