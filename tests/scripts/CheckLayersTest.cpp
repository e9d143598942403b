/*
 * Runs the check-layers script as a separate process and judges it by its exit code and printed
 * messages. The fixture first builds a small source tree in a temporary folder whose includes are
 * expected to pass. The tests run the script on that tree as it stands, with one forbidden include
 * planted at a time, with a folder that belongs to no layer, and last on the real checkout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support/ProcessRunner.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

namespace {

// Two folders above the fixtures: the script is run from here, and the last test checks this same
// tree.
const std::filesystem::path kCheckout = std::filesystem::path(::Testing::FixturesDir()).parent_path().parent_path();

// A checkout in miniature whose every include points down: three engine modules, a toolkit menu, a game
// screen, a game component and the executable.
class CheckLayersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // UI names only Core, yet Button.h below includes Math, so the passing test needs the
        // check to follow dependencies through Core.
        Put("engine/CMakeLists.txt",
            "engine_module(Math DEPENDS glm::glm)\n"
            "engine_module(Core DEPENDS engine_Math nlohmann_json::nlohmann_json)\n"
            "engine_module(UI DEPENDS engine_Core)\n");
        Put("engine/Math/Vector3.h", "#pragma once\n#include <cmath>\n");
        Put("engine/Core/Clock.h", "#pragma once\n#include \"engine/Math/Vector3.h\"\n");
        Put("engine/UI/Button.h",
            "#pragma once\n#include \"engine/Math/Vector3.h\"\n#include \"engine/Core/Clock.h\"\n");
        Put("engine/Render/Renderer.h", "#pragma once\n#include \"engine/UI/Button.h\"\n");
        Put("src/VantorTools/Menus/Menu.h", "#pragma once\n#include \"engine/UI/Button.h\"\n");
        Put("src/Menus/WinMenu.h", "#pragma once\n#include \"VantorTools/Menus/Menu.h\"\n");
        Put("src/Quarro/Level.h", "#pragma once\n#include \"Menus/WinMenu.h\"\n");
        Put("src/Quarro/Level.cpp", "#include \"Quarro/Level.h\"\n");
        Put("app/Main.cpp", "#include \"Quarro/Level.h\"\n#include \"engine/Render/Renderer.h\"\n");
    }

    void Put(const std::string& file, const std::string& text) {
        std::filesystem::create_directories((tree / file).parent_path());
        Testing::TempFolder::Write(tree / file, text);
    }
    // The script comes from the real checkout even when the tree it judges is the miniature; the
    // root is its one argument.
    Testing::ProcessResult Check(const std::filesystem::path& root) {
        return Testing::RunProgram((kCheckout / "scripts/check-layers").string(), {root.string()});
    }

    Testing::TempFolder tree;
};

TEST_F(CheckLayersTest, ATreeWhoseIncludesPointDownPasses) {
    const Testing::ProcessResult result = Check(tree.Path());
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST_F(CheckLayersTest, EachPlantedIncludeFailsTheCheckNamingItsLine) {
    struct Case {
        const char* file;
        const char* include;
        const char* why;
    };
    const Case cases[] = {
        {"engine/Core/Clock.h", "VantorTools/Menus/Menu.h", "points up from the engine to the toolkit"},
        {"engine/UI/Button.h", "Quarro/Level.h", "points up from the engine to the game"},
        {"src/VantorTools/Menus/Menu.h", "Menus/WinMenu.h", "points up from the toolkit to the game"},
        {"src/Quarro/Level.cpp", "app/Main.cpp", "reaches into app/"},
        {"engine/Math/Vector3.h", "engine/Core/Clock.h", "engine/Math does not depend on engine/Core"},
        {"engine/Core/Clock.h", "engine/UI/Button.h", "engine/Core does not depend on engine/UI"},
        {"src/Quarro/Level.cpp", "engine/Render/Renderer.h", "only the executable draws"},
        {"src/Menus/WinMenu.h", "Quarro/Level.h", "a screen includes the game"},
        {"src/Quarro/Level.cpp", "src/Menus/WinMenu.h", "written from the checkout"},
        {"src/Quarro/Level.cpp", "Level.h", "written from its own folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " including " + c.include);
        const std::string before = Testing::TempFolder::Read(tree / c.file);
        const std::string planted = "#include \"" + std::string(c.include) + "\"";
        Put(c.file, before + "\n" + planted + "\n");
        const int line = static_cast<int>(std::count(before.begin(), before.end(), '\n')) + 2;

        const Testing::ProcessResult result = Check(tree.Path());
        // Exactly 1 is wanted: a shell that cannot find the script gives 127, which must not pass
        // for a finding.
        EXPECT_EQ(result.exitCode, 1) << result.output;
        EXPECT_NE(result.output.find(std::string(c.file) + ":" + std::to_string(line) + ": " + planted + ": " + c.why),
                  std::string::npos)
            << result.output;
        // Several cases reuse a file, so its text is put back and the next case starts from a tree
        // that passes. The checks above are EXPECT, not ASSERT, so this runs after a failed one
        // too.
        Put(c.file, before);
    }
}

TEST_F(CheckLayersTest, ASourceFolderInNoLayerFails) {
    // The include itself points down, which leaves the folder as the only thing to object to.
    Put("src/Extras/Thing.cpp", "#include \"engine/Core/Clock.h\"\n");
    const Testing::ProcessResult result = Check(tree.Path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("src/Extras/Thing.cpp: in no layer"), std::string::npos) << result.output;
}

TEST_F(CheckLayersTest, TheCheckoutPasses) {
    const Testing::ProcessResult result = Check(kCheckout);
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

}  // namespace
