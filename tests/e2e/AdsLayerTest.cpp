#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/Picture.h"
#include "support/ProcessRunner.h"
#include "support/TempFolder.h"

// The shipped game carries the ads layer with no ad network: it must play as it did without it, say so in
// its log in a bounded number of lines, and open the integration checker from the hidden corner control.
namespace {

using Testing::TempFolder;

constexpr int kFrames = 7200;  // two minutes of play
constexpr int kBannerRetrySeconds = 15;

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

long CountContaining(const std::vector<std::string>& lines, const std::string& fragment) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

TEST(AdsLayerTest, WithoutAnAdNetworkTheGameSendsNoAdEventsAndItsLogStaysShort) {
    TempFolder data;
    const auto logFile = data / "quarro.log";
    const auto result = Testing::RunQuarro({"--headless", "--autoplay", "--frames", std::to_string(kFrames),
                                            "--data-dir", data.Path().string(), "--log-file", logFile.string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(TempFolder::Read(data / "analytics.jsonl").find("AdsEstimation"), std::string::npos)
        << "the level events are the game's alone";

    for (const auto& lines : {LinesOf(result.output), LinesOf(TempFolder::Read(logFile))}) {
        // Polled twice a frame, written twice in all.
        EXPECT_EQ(CountContaining(lines, "Advertisement configuration not present"), 2);
        EXPECT_EQ(CountContaining(lines, "[Log] repeated "), 1);
        EXPECT_EQ(CountContaining(lines, "error:"), 0);
    }
    // The facade's debug lines go to the file only: the banner is asked for at every retry and never comes up.
    const auto file = LinesOf(TempFolder::Read(logFile));
    const long asked = CountContaining(file, "debug: [EasyNimboAdvertisement] [Banner] Show");
    EXPECT_GE(asked, 1);
    EXPECT_LE(asked, kFrames / 60 / kBannerRetrySeconds + 1);
    EXPECT_EQ(CountContaining(file, "[EasyNimboAdvertisement]"), asked);
    EXPECT_EQ(CountContaining(LinesOf(result.output), "[EasyNimboAdvertisement]"), 0);
}

TEST(AdsLayerTest, TheHiddenCornerControlOpensTheIntegrationChecker) {
    TempFolder data;
    // The first tap starts the run (its screens change under the finger); the second one, during the run,
    // opens the panel.
    TempFolder::Write(data / "corner.input",
                      "quarro-input 1 1080x1920\n120 0 down 1040 1880\n122 0 up 1040 1880\n"
                      "200 0 down 1040 1880\n202 0 up 1040 1880\n");
    const auto shot = data / "checker.png";
    const auto result =
        Testing::RunQuarro({"--headless", "--input-script", (data / "corner.input").string(), "--screenshot",
                            shot.string(), "--at-frame", "220", "--frames", "221", "--data-dir", data.Path().string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    Testing::Picture picture;
    ASSERT_TRUE(Testing::Decode(shot, picture));
    // The panel's dark backdrop over the lower screen, where no row is written.
    int dark = 0, total = 0;
    for (int y = 1500; y < 1800; y += 10) {
        for (int x = 100; x < 980; x += 10) {
            const auto p = picture.At(x, y);
            dark += (p[0] < 60 && p[1] < 60 && p[2] < 70) ? 1 : 0;
            ++total;
        }
    }
    EXPECT_GT(dark, total * 9 / 10) << "panel not open";
}

}  // namespace
