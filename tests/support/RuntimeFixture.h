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

    std::unique_ptr<Engine::Runtime> runtime;
    Engine::LogCapture log;
};

}  // namespace Testing
