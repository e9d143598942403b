/*
 * Checks when routines on a component run, wait, nest and stop, with frames stepped by hand. Host
 * supplies the coroutines and records their progress in a trace or a counter; a test starts one,
 * steps some frames and compares. The body runs up to its first wait inside StartRoutine and is
 * resumed by later frames, so the expected numbers depend on how many steps lie between start and
 * check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/Routine.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Time.h"
#include "support/RuntimeFixture.h"

using namespace Engine;

namespace {

class Host : public Component {
public:
    std::vector<std::string> trace;

    Routine Counting(int* counter) {
        trace.push_back("begin");
        while (true) {
            // The coroutine keeps just a pointer, so the counter must outlive the last frame that
            // resumes it.
            ++*counter;
            co_await NextFrame{};
        }
    }
    Routine Waiting(float seconds, bool realtime) {
        trace.push_back("wait");
        if (realtime) {
            co_await WaitForSecondsRealtime{seconds};
        } else {
            co_await WaitForSeconds{seconds};
        }
        // The frame number shows on which frame the wait ended, not merely that it ended.
        trace.push_back("done@" + std::to_string(Time::FrameCount()));
    }
    Routine Child() {
        trace.push_back("child-begin");
        co_await NextFrame{};
        trace.push_back("child-end");
    }
    Routine Parent() {
        trace.push_back("parent-begin");
        co_await Child();
        trace.push_back("parent-end");
    }
};

using RoutineTest = Testing::RuntimeFixture;

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOncePerFrame) {
    auto& host = SceneObject::Create("host").AddComponent<Host>();
    int counter = 0;
    RoutineHandle handle = host.StartRoutine(host.Counting(&counter));
    EXPECT_EQ(counter, 1);
    Steps(3);
    EXPECT_EQ(counter, 4);
    host.StopRoutine(handle);
    EXPECT_FALSE(handle.IsRunning());
    Steps(2);
    EXPECT_EQ(counter, 4);
}

TEST_F(RoutineTest, ScaledWaitFollowsTimeScaleAndRealtimeWaitDoesNot) {
    auto& host = SceneObject::Create("host").AddComponent<Host>();
    runtime->SetTimeScale(0.0f);
    host.StartRoutine(host.Waiting(0.5f, false));
    host.StartRoutine(host.Waiting(0.5f, true));
    Steps(40);  // 40/60 s of real time, no game time
    ASSERT_EQ(host.trace.size(), 3u);
    EXPECT_EQ(host.trace[2], "done@30") << "the realtime wait ends after 0.5 s of frames";
    runtime->SetTimeScale(1.0f);
    // The scaled wait gained nothing during 40 frames at scale 0, so it still needs its full 30:
    // 40 + 30 = 70.
    Steps(30);
    ASSERT_EQ(host.trace.size(), 4u);
    EXPECT_EQ(host.trace[3], "done@70");
}

TEST_F(RoutineTest, StopsWithItsComponentAndWithDeactivation) {
    auto& object = SceneObject::Create("host");
    auto& host = object.AddComponent<Host>();
    int counter = 0;
    host.StartRoutine(host.Counting(&counter));
    object.SetActive(false);
    object.SetActive(true);
    Steps(2);
    EXPECT_EQ(counter, 1) << "deactivation stops routines";

    auto handle = host.StartRoutine(host.Counting(&counter));
    Destroy(host);  // at the end of the next frame, which still resumes the routine once
    Steps(3);
    // One from the first routine, one inside the second StartRoutine and one from the frame that
    // ends with the destruction make 3.
    EXPECT_EQ(counter, 3);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, AwaitingAChildRoutineResumesAfterItEnds) {
    auto& host = SceneObject::Create("host").AddComponent<Host>();
    host.StartRoutine(host.Parent());
    EXPECT_EQ(host.trace, (std::vector<std::string>{"parent-begin", "child-begin"}));
    Steps(2);
    EXPECT_EQ(host.trace, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
    auto& object = SceneObject::Create("host");
    auto& host = object.AddComponent<Host>();
    object.SetActive(false);
    int counter = 0;
    // Calling Counting only creates the coroutine; when the start is refused its body does not run
    // at all, hence the counter of 0.
    EXPECT_FALSE(host.StartRoutine(host.Counting(&counter)).IsRunning());
    EXPECT_EQ(counter, 0);
    EXPECT_TRUE(log.Contains("inactive"));
}

}  // namespace
