#pragma once
// The game's shipped assets for a test: the asset root, and the project's physics settings (layers, tags and
// which layers meet), as the player sets them up before its first scene.
#include <string>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Physics/PhysicsSettings.h"
#include "support/TestPaths.h"

namespace Testing {

// False when the project settings do not load.
[[nodiscard]] inline bool UseShippedAssets() {
    Engine::AssetDatabase::SetRoot(QUARRO_TEST_ASSETS);
    return Engine::PhysicsSettings::Current().LoadFromFile(std::string(QUARRO_TEST_ASSETS) + "/project_settings.json");
}

}  // namespace Testing
