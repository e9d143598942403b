/*
 * Checks how the folder for saved data is chosen, kept and created. The table test calls Resolve,
 * which takes the override and both environment values as arguments and so needs no setup. The
 * fixture tests go through the real process environment instead: Path resolves once and keeps the
 * result until SetOverride is called, and File builds on the same folder.
 */
#include "engine/Services/DataDirectory.h"

#include "support/TempFolder.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace Engine {
namespace {

using Testing::TempFolder;

TEST(DataDirectoryTest, ResolutionOrder) {
    struct Case {
        const char* override;
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    // The override wins even when relative, while XDG_DATA_HOME counts only when absolute:
    // "not/absolute" falls through to HOME. Empty and unset mean the same, and with no source left
    // the result is an empty path.
    const Case cases[] = {
        {"/games/data", "/xdg", "/home/ann", "/games/data"},
        {"relative/dir", "/xdg", "/home/ann", "relative/dir"},
        {"", "/xdg", "/home/ann", "/xdg/quarro"},
        {"", nullptr, "/home/ann", "/home/ann/.local/share/quarro"},
        {"", "", "/home/ann", "/home/ann/.local/share/quarro"},
        {"", "not/absolute", "/home/ann", "/home/ann/.local/share/quarro"},
        {"", nullptr, nullptr, ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataDirectory::Resolve(c.override, c.xdgDataHome, c.home), std::filesystem::path(c.expected))
            << "override '" << c.override << "', XDG_DATA_HOME " << (c.xdgDataHome ? c.xdgDataHome : "unset")
            << ", HOME " << (c.home ? c.home : "unset");
    }
}

// Points the environment at a temporary home for one test and puts everything back afterwards.
class DataDirectoryEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
            const char* value = std::getenv(name);
            // An unset variable is kept as nullopt, distinct from a set but empty one, so TearDown
            // can unset it rather than set it to an empty string.
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        setenv("HOME", (m_folder / "home").c_str(), 1);
        // Must be unset, or a value from the user's session would win over the temporary HOME.
        unsetenv("XDG_DATA_HOME");
    }
    void TearDown() override {
        for (const auto& [name, value] : m_saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

    Runtime m_runtime;  // holds the data directory
    TempFolder m_folder;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST_F(DataDirectoryEnvironmentTest, PathFollowsTheEnvironmentAndCreatesTheFolder) {
    const auto fromHome = m_folder / "home" / ".local" / "share" / "quarro";
    EXPECT_EQ(DataDirectory::Path(), fromHome);
    EXPECT_TRUE(std::filesystem::is_directory(fromHome));
    EXPECT_EQ(DataDirectory::File("prefs.json"), fromHome / "prefs.json");

    setenv("XDG_DATA_HOME", (m_folder / "xdg").c_str(), 1);
    EXPECT_EQ(DataDirectory::Path(), fromHome) << "resolved once until the override changes";
    // Even an empty override drops the kept path, so the next Path call reads XDG_DATA_HOME again.
    DataDirectory::SetOverride({});
    EXPECT_EQ(DataDirectory::Path(), m_folder / "xdg" / "quarro");
    EXPECT_TRUE(std::filesystem::is_directory(m_folder / "xdg" / "quarro"));

    DataDirectory::SetOverride(m_folder / "chosen" / "deep");
    EXPECT_EQ(DataDirectory::File("analytics.jsonl"), m_folder / "chosen" / "deep" / "analytics.jsonl");
    EXPECT_TRUE(std::filesystem::is_directory(m_folder / "chosen" / "deep"));
}

TEST_F(DataDirectoryEnvironmentTest, UncreatableFolderIsLoggedOnceAndStillReturned) {
    TempFolder::Write(m_folder / "file", "in the way");
    // The parent of this path is a regular file, so creating the folder has to fail.
    const auto blocked = m_folder / "file" / "data";
    DataDirectory::SetOverride(blocked);

    LogCapture log;
    Log::SetStandardErrorEnabled(false);
    EXPECT_EQ(DataDirectory::Path(), blocked);
    EXPECT_EQ(DataDirectory::File("prefs.json"), blocked / "prefs.json");
    // Restored before the ASSERT, which leaves the function on failure.
    Log::SetStandardErrorEnabled(true);
    ASSERT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(blocked.string()));
}

}  // namespace
}  // namespace Engine
