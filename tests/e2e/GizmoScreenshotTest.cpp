#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/Picture.h"
#include "support/ProcessRunner.h"
#include "support/TempFolder.h"

namespace {

using Testing::Decode;
using Testing::Picture;
using Testing::Region;
using Testing::RunQuarro;

// The first level half a second in, before the first touch: the runner stands at the start, low in the
// middle of the picture, with nothing else near it.
Picture Shoot(const Testing::TempFolder& data, const std::string& name, std::vector<std::string> extra) {
    const auto shot = data / name;
    std::vector<std::string> arguments = {
        "--headless", "--screenshot", shot.string(), "--frames", "30", "--data-dir", (data / name).string() + ".d"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const auto result = RunQuarro(arguments);
    Picture picture;
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(Decode(shot, picture)) << result.output;
    return picture;
}

// The pixels of one pure colour, as the debug shapes draw them (no blending at full alpha, no smoothing).
struct Pixels {
    int count = 0;
    int top = 1 << 30, bottom = -1, left = 1 << 30, right = -1;
    double sumX = 0.0, sumY = 0.0;
    double CentreX() const { return count ? sumX / count : -1.0; }
    double CentreY() const { return count ? sumY / count : -1.0; }
};

Pixels Find(const Picture& picture, const Region& region, bool red) {
    Pixels found;
    for (int y = region.top; y < region.bottom && y < picture.height; ++y) {
        for (int x = region.left; x < region.right && x < picture.width; ++x) {
            const auto p = picture.At(x, y);
            const bool match = red ? p[0] > 240 && p[1] < 20 && p[2] < 20 : p[0] < 20 && p[1] > 240 && p[2] < 20;
            if (!match) continue;
            ++found.count;
            found.sumX += x;
            found.sumY += y;
            found.top = std::min(found.top, y);
            found.bottom = std::max(found.bottom, y);
            found.left = std::min(found.left, x);
            found.right = std::max(found.right, x);
        }
    }
    return found;
}

TEST(GizmoScreenshotTest, WithGizmosTheLookAheadBoxShowsAheadOfTheRunnerAndOnlyThen) {
    Testing::TempFolder data;
    const Picture plain = Shoot(data, "plain.png", {"--at-frame", "30"});
    const Picture gizmos = Shoot(data, "gizmos.png", {"--at-frame", "30", "--gizmos"});
    // The run's last frame, drawn after the run: its shapes are still there.
    EXPECT_TRUE(Shoot(data, "last.png", {"--gizmos"}).rgb == gizmos.rgb);
    ASSERT_EQ(gizmos.width, 1080);
    ASSERT_EQ(gizmos.height, 1920);

    // The lower half of the picture, where the runner stands: the enemies far ahead are not in it.
    constexpr Region nearRunner{0, 1000, 1080, 1700};
    EXPECT_EQ(Find(plain, nearRunner, true).count, 0) << "no debug shape without --gizmos";
    EXPECT_EQ(Find(plain, nearRunner, false).count, 0);

    const Pixels rings = Find(gizmos, nearRunner, false);  // the runner's target position, at its feet
    const Pixels box = Find(gizmos, nearRunner, true);     // its look-ahead box
    ASSERT_GT(rings.count, 50) << "the target position is drawn";
    ASSERT_GT(box.count, 500) << "the look-ahead box is drawn";
    EXPECT_NEAR(box.CentreX(), rings.CentreX(), 60.0) << "the box is in the runner's lane";
    EXPECT_GT(box.right - box.left, 400) << "as wide as the detection reaches to either side";
    // The camera looks along the course from behind the runner: ahead of it is higher up the picture.
    EXPECT_LT(box.bottom, rings.top) << "the box starts at the runner's feet and lies ahead of them";
    EXPECT_LT(box.top, rings.CentreY() - 150) << "a stride deep and a body high";
}

}  // namespace
