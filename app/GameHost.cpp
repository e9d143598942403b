#include "GameHost.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/BuildScenes.h"
#include "engine/Assets/SceneFile.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/RuntimeInitialize.h"
#include "engine/Services/DataDirectory.h"
#include "engine/Services/PreferenceStore.h"

#ifndef QUARRO_DEFAULT_ASSETS
#define QUARRO_DEFAULT_ASSETS "assets"
#endif

namespace Quarro::App {

namespace {
bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}
}  // namespace

bool GameHost::Configure() {
    if (!m_options.logFile.empty() && !Engine::Log::SetLogFile(m_options.logFile)) {
        std::cerr << "quarro: cannot write the log file " << m_options.logFile << '\n';
        return false;
    }
    const std::string assets = m_options.assetsDir.empty() ? QUARRO_DEFAULT_ASSETS : m_options.assetsDir;
    std::error_code error;
    if (!std::filesystem::is_directory(assets, error)) {
        std::cerr << "quarro: no assets folder at " << assets << '\n';
        return false;
    }
    Engine::AssetDatabase::SetRoot(assets);
    if (!m_options.dataDir.empty()) Engine::DataDirectory::SetOverride(m_options.dataDir);
    if (!Engine::BuildScenes::Load() || Engine::BuildScenes::Count() == 0) {
        std::cerr << "quarro: the build scene list is missing or empty\n";
        return false;
    }
    Engine::PreferenceStore::Current().Load();
    return true;
}

bool GameHost::ShouldStop(long long frame) const {
    if (m_options.frames && frame >= *m_options.frames) return true;
    if (m_options.seconds && Engine::Runtime::Current().Time() >= *m_options.seconds) return true;
    return Engine::Runtime::Current().QuitRequested();
}

int GameHost::Run() {
    if (!m_options.headless && !HasDisplay()) {
        std::cout << "quarro: no display found; running the headless demo\n";
        m_options.headless = true;
    }
    if (!m_options.headless) {
        // The window player comes with the renderer; until then every run is headless.
        std::cout << "quarro: this build has no window player yet; running headless\n";
        m_options.headless = true;
    }
    if (!Configure()) return 1;

    Engine::RuntimeOptions runtimeOptions;
    runtimeOptions.realtime = m_options.realtime;
    Engine::Runtime runtime(runtimeOptions);
    Engine::RuntimeInitialize::Run(Engine::InitializePhase::BeforeSceneLoad);

    const std::string mainScene = Engine::BuildScenes::PathOf(0);
    const Engine::SceneId scene = runtime.CreateScene(*Engine::BuildScenes::NameOf(0), mainScene, 0);
    runtime.SetActiveScene(scene);
    const Engine::SceneLoadResult loaded = Engine::SceneFile::LoadFile(mainScene, scene);
    if (loaded.roots.empty() && !loaded.errors.empty()) {
        std::cerr << "quarro: cannot load the main scene " << mainScene << '\n';
        return 1;
    }
    Engine::RuntimeInitialize::Run(Engine::InitializePhase::AfterSceneLoad);

    const bool unbounded = !m_options.frames && !m_options.seconds && !m_options.runs;
    const long long safetyLimit = 60LL * 60 * 30;  // half an hour of frames when nothing else ends the run
    long long frame = 0;
    while (!ShouldStop(frame)) {
        runtime.Step();
        ++frame;
        if (unbounded && frame >= safetyLimit) break;
    }
    runtime.Quit();
    if (Engine::PreferenceStore::Current().HasUnsavedChanges()) Engine::PreferenceStore::Current().Save();
    return 0;
}

}  // namespace Quarro::App
