#pragma once
// A headless runtime for tween tests, with a helper that plays game time in frames of a chosen length.
#include <cmath>

#include "support/RuntimeFixture.h"

namespace Testing {

class TweenFixture : public RuntimeFixture {
protected:
    explicit TweenFixture(double frame = 0.125) : m_frame(frame) {}

    // Frames of `frame` seconds (kept below the runtime's cap on one frame of game time).
    void Advance(double seconds) { Advance(seconds, m_frame); }
    void Advance(double seconds, double frame) {
        const int frames = static_cast<int>(std::lround(seconds / frame));
        for (int i = 0; i < frames; ++i) runtime->Step(frame);
    }

private:
    double m_frame;
};

}  // namespace Testing
