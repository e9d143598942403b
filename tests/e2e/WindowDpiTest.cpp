#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/ProcessRunner.h"
#include "support/TempFolder.h"

// In a real window the game plays at the monitor's density unless --dpi names a phone's. It needs a
// display (an X server such as Xvfb will do); without one there is no window to open.
namespace {

using Testing::TempFolder;

TEST(WindowDpiTest, TheWindowPlaysAtTheGivenDensityElseAtTheMonitors) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display to open a window on";
    TempFolder data;
    const auto given = Testing::RunQuarro({"--frames", "5", "--dpi", "300", "--data-dir", data.Path().string()});
    ASSERT_EQ(given.exitCode, 0) << given.output;
    EXPECT_NE(given.output.find("quarro: playing at 300 dpi (--dpi)"), std::string::npos) << given.output;

    const auto monitor = Testing::RunQuarro({"--frames", "5", "--data-dir", data.Path().string()});
    ASSERT_EQ(monitor.exitCode, 0) << monitor.output;
    EXPECT_NE(monitor.output.find(" dpi (the monitor's)"), std::string::npos) << monitor.output;
}

}  // namespace
