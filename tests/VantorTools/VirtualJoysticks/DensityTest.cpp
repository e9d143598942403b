#include <gtest/gtest.h>

#include "VantorTools/VirtualJoysticks/VirtualJoystick.h"

namespace {

using VantorTools::VirtualJoysticks::VirtualJoystick;

// This file links first so that its test runs before any joystick of the program is activated.
TEST(VirtualJoystickDensity, FallsBackBeforeAnyActivation) {
    EXPECT_NEAR(VirtualJoystick::PxPerCm(), 62.992126f, 1e-4f);
    EXPECT_FLOAT_EQ(VirtualJoystick::Dpi(), 160.0f);
}

}  // namespace
