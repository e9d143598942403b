// Replays every seed and every input a fuzzer ever crashed on through the harness of its target.
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzHarnesses.h"

namespace {

// Errors go to an error code instead of an exception, so a folder that does not exist gives an
// empty list. Only regular files directly inside the folder are taken.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file()) files.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes each run replay the files in the same order.
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzCorpusTest : public ::testing::TestWithParam<Fuzz::Target> {};

TEST_P(FuzzCorpusTest, EverySeedAndEveryFoundCrashReadsSafely) {
    const Fuzz::Target& target = GetParam();
    const std::filesystem::path here = std::filesystem::path(::Testing::FixturesDir()).parent_path() / "fuzz";
    std::size_t replayed = 0;
    for (const char* kind : {"corpus", "regressions"}) {
        for (const std::filesystem::path& file : FilesIn(here / kind / std::string(target.name))) {
            // Adds the file's path to any failure reported while this input runs.
            SCOPED_TRACE(file.string());
            std::ifstream in(file, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            EXPECT_TRUE(target.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
            ++replayed;
        }
    }
    // Since a missing folder looks like an empty one, a wrong path would pass unnoticed without
    // this count over both kinds.
    EXPECT_GT(replayed, 0u) << "a target without a seed corpus";
}

// Every entry of the target table becomes a test named after it, so a name may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Readers, FuzzCorpusTest, ::testing::ValuesIn(Fuzz::kTargets),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
