/*
 * Moves a watched point along a row of components and checks which of them the band lets update.
 * AwakeWith moves the watcher, steps once so the band settles, then steps again and compares the
 * update counts with IsAsleep. The band reaches 20 below the smallest watched x and 30 above the
 * largest, both ends included. Results name a component by its starting x, not by where it stands
 * now.
 */
#include "engine/Core/SleepBand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/Runtime.h"
#include "support/RuntimeFixture.h"

using namespace Engine;

namespace {

class Counter : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

// Twenty-one standing things at x = 0, 10, ..., 200, and one point that watches them.
class SleepBandTest : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        band = &runtime->Service<SleepBand>();
        band->SetReach(30.0f, 20.0f);
        for (int i = 0; i <= 20; ++i) {
            auto& object = SceneObject::Create("standing " + std::to_string(i));
            object.GetTransform().SetPosition({10.0f * static_cast<float>(i), 0.0f, 0.0f});
            counters.push_back(&object.AddComponent<Counter>());
            band->Add(*counters.back());
        }
        watcher = &SceneObject::Create("runner").GetTransform();
        band->Watch(*watcher);
    }
    // The x of the awake ones after a frame with the watcher at `x`; one more frame shows they miss Update.
    std::vector<int> AwakeWith(float x) {
        watcher->SetPosition({x, 0.0f, 0.0f});
        // The new position takes effect in this frame, so the counts are read after it; earlier
        // counts would mix in updates from the band's old place.
        runtime->Step();
        std::vector<int> before;
        for (Counter* counter : counters) before.push_back(counter->updates);
        runtime->Step();
        std::vector<int> awake;
        for (std::size_t i = 0; i < counters.size(); ++i) {
            EXPECT_EQ(counters[i]->updates - before[i], counters[i]->IsAsleep() ? 0 : 1) << "at x " << 10 * i;
            if (!counters[i]->IsAsleep()) awake.push_back(static_cast<int>(10 * i));
        }
        return awake;
    }

    SleepBand* band = nullptr;
    std::vector<Counter*> counters;
    Transform* watcher = nullptr;
};

TEST_F(SleepBandTest, WhatIsAwakeFollowsTheWatchedPointBothWays) {
    struct Case {
        float x;
        std::vector<int> awake;
    };
    const Case cases[] = {
        {0.0f, {0, 10, 20, 30}},
        {5.0f, {0, 10, 20, 30}},
        {60.0f, {40, 50, 60, 70, 80, 90}},
        {200.0f, {180, 190, 200}},
        {500.0f, {}},
        {95.0f, {80, 90, 100, 110, 120}},  // back again, across the whole band
        {-100.0f, {}},
        {-30.0f, {0}},
    };
    // At 60 the band runs from 60 - 20 = 40 to 60 + 30 = 90. The cases share one band and run in
    // order, so each one after the first also tests the move from the one before.
    for (const Case& c : cases) EXPECT_EQ(AwakeWith(c.x), c.awake) << "watcher at " << c.x;
    // The last case leaves just x = 0 awake, right on the band's edge: -30 + 30 = 0.
    EXPECT_EQ(band->AsleepCount(), counters.size() - 1);
}

TEST_F(SleepBandTest, TheBandSpansEveryWatchedPointAndNothingWatchedWakesAll) {
    Transform& camera = SceneObject::Create("camera").GetTransform();
    camera.SetPosition({100.0f, 0.0f, 0.0f});
    band->Watch(camera);
    // A second Watch of the same point must not leave an entry behind once the camera is
    // destroyed.
    band->Watch(camera);
    // From 20 - 20 = 0 to 100 + 30 = 130, with the stretch between the two points awake as well.
    EXPECT_EQ(AwakeWith(20.0f), (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130}));
    Destroy(camera.Owner());
    Destroy(watcher->Owner());
    runtime->Step();
    runtime->Step();
    EXPECT_EQ(band->AsleepCount(), 0u);
}

TEST_F(SleepBandTest, AJoinerRunsAFrameFirstAndOneThatMovedStaysAwake) {
    auto& late = SceneObject::Create("late");
    late.GetTransform().SetPosition({150.0f, 0.0f, 0.0f});
    auto& counter = late.AddComponent<Counter>();
    band->Add(counter);
    runtime->Step();
    EXPECT_EQ(counter.updates, 1) << "it has its first Update before it joins";
    EXPECT_TRUE(counter.IsAsleep());
    runtime->Step();
    EXPECT_EQ(counter.updates, 1);

    // Carried along by the runner: when the band leaves where it stood behind, it is found to have moved.
    Counter& carried = *counters[2];
    AwakeWith(20.0f);
    carried.GetTransform().SetParent(watcher, true);
    // The carried one now stands at 100 but is listed as 20, its starting x. Having moved, it
    // stays awake even when the band has left 20 behind.
    EXPECT_EQ(AwakeWith(100.0f), (std::vector<int>{20, 80, 90, 100, 110, 120, 130}));
    EXPECT_EQ(AwakeWith(180.0f), (std::vector<int>{20, 160, 170, 180, 190, 200}));
}

}  // namespace
