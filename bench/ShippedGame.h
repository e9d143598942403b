#pragma once
// What the benchmarks that play the shipped game share: the assets, layers and build scenes as the game loads
// them, a fresh data folder, and the main scene loaded into a runtime with a scripted finger.
#include <filesystem>
#include <string>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/BuildScenes.h"
#include "engine/Assets/StartScene.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Input/InputService.h"
#include "engine/Input/ScriptedTouchSource.h"
#include "engine/Physics/PhysicsSettings.h"
#include "engine/Services/AnalyticsService.h"
#include "engine/Services/DataDirectory.h"

namespace Bench {

inline void PrepareShippedGame(const std::string& dataFolderName) {
    Engine::Log::SetStandardErrorEnabled(false);
    const std::string assets = QUARRO_BENCH_ASSETS;
    Engine::AssetDatabase::SetRoot(assets);
    Engine::PhysicsSettings::Current().LoadFromFile(assets + "/project_settings.json");
    Engine::BuildScenes::Load();
    const auto data = std::filesystem::temp_directory_path() / dataFolderName;
    std::filesystem::remove_all(data);
    Engine::DataDirectory::SetOverride(data);
    Engine::AnalyticsService::Current().SetFileOutputEnabled(false);
}

// The main scene as the game starts it; its first level loads over the next frames.
inline Engine::ScriptedTouchSource& LoadMainScene(Engine::Runtime& runtime) {
    auto& touches = runtime.Service<Engine::InputService>().AddSource<Engine::ScriptedTouchSource>();
    Engine::StartScene::Load(runtime);
    return touches;
}

}  // namespace Bench
