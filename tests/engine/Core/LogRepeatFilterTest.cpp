/*
 * Logs the same messages frame after frame and compares what a listener hears with what reaches
 * the log file. The first message of a streak is written at once, and its repeats are held back as
 * a count until frames pass without it. Streaks are measured in runtime steps, so where the test
 * steps decides where a count line appears.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "support/TempFolder.h"

namespace {

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The log file as a long run leaves it: a line every frame, another now and then.
TEST(LogRepeatFilterTest, AMessageRepeatedFrameAfterFrameBecomesOneLinePlusItsCount) {
    Testing::TempFolder folder;
    Engine::Log::SetStandardErrorEnabled(false);
    ASSERT_TRUE(Engine::Log::SetLogFile((folder / "log.txt").string()));
    std::size_t heard = 0;
    const auto id = Engine::Log::AddMessageListener([&](const std::string&, Engine::LogType) { ++heard; });
    {
        Engine::Runtime runtime;
        for (int frame = 0; frame < 600; ++frame) {
            Engine::Log::Info("polled");
            Engine::Log::Info("polled");  // twice a frame
            if (frame == 300) Engine::Log::Info("now and then");
            if (frame < 3) Engine::Log::Warning("early");
            runtime.Step();
        }
        Engine::Log::Info("after a gap");
        // Frames without "polled" close its streak: 1200 messages less the one written at once
        // leave the count of 1199.
        runtime.Step();
        runtime.Step();
        Engine::Log::Info("polled");  // a new streak after frames without it
        runtime.Step();
    }
    // The listener holds a reference to the local count, so it is removed before the test returns.
    Engine::Log::RemoveMessageListener(id);
    Engine::Log::CloseLogFile();
    Engine::Log::SetStandardErrorEnabled(true);

    EXPECT_EQ(heard, 600u * 2 + 1 + 3 + 2) << "listeners hear every message";
    // The warning's count stands before "now and then" because its streak is over long before
    // frame 300.
    EXPECT_EQ(Lines(folder / "log.txt"),
              (std::vector<std::string>{"polled", "warning: early", "warning: [Log] repeated 2 times: early",
                                        "now and then", "after a gap", "[Log] repeated 1199 times: polled", "polled"}));
}

}  // namespace
