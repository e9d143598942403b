#pragma once
// A headless runtime with a fixed 1/60 s frame, made fresh for each test; log output kept off the console.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"

namespace Testing {

class RuntimeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetStandardErrorEnabled(false);
        runtime = std::make_unique<Engine::Runtime>();
    }
    void TearDown() override {
        runtime.reset();
        Engine::Log::SetStandardErrorEnabled(true);
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) runtime->Step();
    }
    // Frames stepped until `done` holds, or -1 when it does not within `limit` frames.
    template <typename F>
    int StepsUntil(F done, int limit = 600) {
        for (int frame = 1; frame <= limit; ++frame) {
            runtime->Step();
            if (done()) return frame;
        }
        return -1;
    }

    std::unique_ptr<Engine::Runtime> runtime;
    Engine::LogCapture log;
};

}  // namespace Testing
