/*
 * Takes one launch from options to exit code. Run makes the window and runtime, configures the
 * engine's shared state, attaches input, sound and bot, loads the main scene, then steps frames
 * until a limit, a quit or a failure ends the loop. Two listeners steer that loop from outside:
 * one counts finished runs, which ShouldStop compares with the limit, and the other asks the
 * runtime to quit when a level fails to load. Configure relies on the runtime already existing,
 * since the runtime owns the state it fills.
 */
#include "GameHost.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/BuildScenes.h"
#include "engine/Assets/StartScene.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Random.h"
#include "engine/Graphics/DebugDraw.h"
#include "engine/Input/InputService.h"
#include "engine/Input/Screen.h"
#include "engine/Physics/PhysicsSettings.h"
#include "engine/Services/AtomicFile.h"
#include "engine/Services/DataDirectory.h"
#include "engine/Services/PreferenceAutosave.h"
#include "engine/Services/PreferenceStore.h"
#include "engine/UI/EventSystem.h"
#include "AssetsFolder.h"
#include "AutoplayBot.h"
#include "DebugPanelSession.h"
#include "Quarro/Level.h"
#include "Quarro/StandardSaveData.h"
#include "SessionAudio.h"
#include "SessionInput.h"
#include "VantorTools/Core/DesignPatterns/EventBus.h"
#include "VantorTools/LevelManager/LevelManager.h"
#include "VantorTools/TouchInput/TouchManager.h"
#include "WindowPlayer.h"

#ifndef QUARRO_DEFAULT_ASSETS
// Used when the build does not define its own path; --assets overrides either one.
#define QUARRO_DEFAULT_ASSETS "assets"
#endif

namespace Quarro::App {

namespace {
// A variable that is set but empty counts as no display, hence the test of the first character
// after the pointer.
bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}
}  // namespace

bool GameHost::Configure() {
    // Comes first so that whatever the later steps log can reach the file.
    if (!m_options.logFile.empty() && !Engine::Log::SetLogFile(m_options.logFile)) {
        std::cerr << "quarro: cannot write the log file " << m_options.logFile << '\n';
        return false;
    }
    const std::string assets =
        m_options.assetsDir.empty() ? DefaultAssetsFolder(QUARRO_DEFAULT_ASSETS) : m_options.assetsDir;
    std::error_code error;
    if (!std::filesystem::is_directory(assets, error)) {
        std::cerr << "quarro: no assets folder at " << assets << '\n';
        return false;
    }
    Engine::AssetDatabase::SetRoot(assets);
    // Must be in place before the stale temporaries are removed and the preferences loaded below,
    // or both would work on the default folder.
    if (!m_options.dataDir.empty()) Engine::DataDirectory::SetOverride(m_options.dataDir);
    if (!Engine::BuildScenes::Load() || Engine::BuildScenes::Count() == 0) {
        std::cerr << "quarro: the build scene list is missing or empty\n";
        return false;
    }
    // Layers and tags; an assets folder without the file keeps the engine's built-in ones.
    const std::string settings = assets + "/project_settings.json";
    if (std::filesystem::exists(settings, error) && !Engine::PhysicsSettings::Current().LoadFromFile(settings)) {
        std::cerr << "quarro: cannot read the project settings " << settings << '\n';
        return false;
    }
    // A launch killed in the middle of a save leaves its temporary file; nothing else ever removes it.
    Engine::RemoveStaleTemporaries(Engine::DataDirectory::Path());
    Engine::PreferenceStore::Current().Load();
    Engine::Screen::SetResolution(m_options.screenWidth, m_options.screenHeight);
    Engine::Screen::SetDpi(m_options.dpi);
    if (m_options.safeArea) {
        const auto& area = *m_options.safeArea;
        // x, y, width and height. ParseOptions accepts only exactly four numbers lying inside the
        // screen, so the indexing holds for options that came from it.
        Engine::Screen::SetSafeArea(Engine::Rect{area[0], area[1], area[2], area[3]});
    }
    // Runs replay exactly: the same seed every launch.
    Engine::Random::InitState(20261223);
    return true;
}

bool GameHost::ShouldStop(long long frame) const {
    // `frame` counts the frames already stepped, so --frames 0 stops before the first step. Limits
    // that are not set are skipped, and the first one reached ends the run.
    if (m_options.frames && frame >= *m_options.frames) return true;
    if (m_options.runs && m_finishedRuns >= *m_options.runs) return true;
    if (m_options.seconds && Engine::Runtime::Current().Time() >= *m_options.seconds) return true;
    return Engine::Runtime::Current().QuitRequested();
}

void GameHost::UseHeadlessDemo() {
    // The bot plays a few runs and leaves a picture of the first in the data directory.
    m_options.headless = true;
    m_options.autoplay = true;
    // Limits given by the player are kept. Otherwise the demo ends after three runs or 60 * 60 * 5
    // = 18000 frames, five minutes at 1/60 s, whichever comes first.
    if (!m_options.runs) m_options.runs = 3;
    if (!m_options.frames) m_options.frames = 60LL * 60 * 5;
    if (m_options.screenshot.empty()) {
        // The path is built from the data directory, so an override must be set before this is
        // called. Frame 240, four seconds in, is chosen only along with this default file; a file
        // the player named keeps its own frame setting.
        m_options.screenshot = Engine::DataDirectory::File("demo.png").string();
        if (!m_options.screenshotFrame) m_options.screenshotFrame = 240;
    }
}

void GameHost::ApplyLogLevel() const {
    Engine::LogType level = Engine::LogType::Log;
    // Without a valid level name the console keeps the level it had.
    if (!m_options.logLevel.empty() && Engine::Log::ParseLevel(m_options.logLevel, level)) {
        Engine::Log::SetConsoleLevel(level);
    }
}

void GameHost::SayWhatTheDemoPlayed(long long frames) const {
    Engine::Log::FlushRepeats();  // the counted repeats belong before the last word
    // Losses are derived: 3 finished runs with 2 won print 1 lost. With no chosen screenshot frame
    // the picture is of the last one, so the frame count serves as its number.
    std::cout << "quarro: the demo's bot played " << m_finishedRuns << (m_finishedRuns == 1 ? " run" : " runs") << " ("
              << m_wonRuns << " won, " << m_finishedRuns - m_wonRuns << " lost) in " << frames
              << " frames; the picture of frame " << m_options.screenshotFrame.value_or(frames) << " is "
              << std::filesystem::absolute(m_options.screenshot).string() << '\n';
}

bool GameHost::AttachSession(Engine::Runtime& runtime, WindowPlayer& window, SessionInput& input) {
    // A window follows the wall clock even without --realtime; a headless run does so only when
    // asked.
    runtime.SetRealtime(m_options.realtime || window.HasWindow());
    window.Attach(runtime);
    if (m_options.gizmos) runtime.Service<Engine::DebugDraw>().SetEnabled(true);
    runtime.Service<Engine::PreferenceAutosave>();  // a killed launch keeps what the player set
    SessionAudio::Attach(runtime, m_options, window.HasWindow());
    std::string inputError;
    if (!input.Attach(runtime, inputError)) {
        std::cerr << "quarro: " << inputError << '\n';
        return false;
    }
    if (m_options.autoplay) {
        // With no --bot-skill the name matches nothing, so the bot gets an empty optional instead
        // of one of the three skills.
        runtime.Service<Engine::InputService>().AddSource<AutoplayBot>(
            m_options.botSeed.value_or(AutoplayBot::DefaultSeed), BotSkill::Named(m_options.botSkill));
    }
    // The touch manager leaves fingers on a screen's buttons to the UI.
    VantorTools::TouchInput::TouchManager::SetPointerOverUIQuery([](int finger) {
        // Looked up on each query instead of captured, so the answer follows whichever event
        // system is current at that moment.
        const Engine::EventSystem* events = Engine::EventSystem::Current();
        return events && events->IsPointerOverUI(finger);
    });
    return true;
}

bool GameHost::LoadMainScene(Engine::Runtime& runtime) {
    const Engine::SceneLoadResult loaded = Engine::StartScene::Load(runtime);
    // Errors alone do not stop the launch: a scene that gave at least one root object is played.
    if (loaded.roots.empty() && !loaded.errors.empty()) {
        std::cerr << "quarro: cannot load the main scene " << Engine::BuildScenes::PathOf(0) << '\n';
        return false;
    }
    return true;
}

// Each run's end goes to the log; the end-to-end tests read the launch's story from it.
void GameHost::NoteRunEnd(bool won, const Engine::Runtime& runtime) {
    // ShouldStop compares this count with --runs, so the loop ends at its next check once the last
    // wanted run is over.
    ++m_finishedRuns;
    if (won) ++m_wonRuns;
    const auto* levels = VantorTools::LevelManager::LevelManager::Instance();
    // Either lookup may give null; the log line then says "a level" in place of an id.
    const auto* level = levels ? levels->ActiveLevelData() : nullptr;
    Engine::Log::Info("[Runs] run " + std::to_string(m_finishedRuns) + " ended: " + (won ? "won" : "lost") + " on " +
                      (level ? level->Id() : std::string("a level")) + " at frame " +
                      std::to_string(runtime.FrameCount()));
}

long long GameHost::PlayFrames(Engine::Runtime& runtime, WindowPlayer& window) {
    // Only a launch with none of the three limits falls under the ceiling below, 60 * 60 * 30 =
    // 108000 frames, and only while it has no window.
    const bool unbounded = !m_options.frames && !m_options.seconds && !m_options.runs;
    const long long safetyLimit = 60LL * 60 * 30;  // half an hour of frames when nothing else ends the run
    long long frame = 0;
    while (!ShouldStop(frame)) {
        // `frame` is the count done so far, so the frame about to be stepped is one higher; the
        // window sees numbers from 1.
        window.BeforeFrame(runtime, frame + 1);
        runtime.Step();
        ++frame;
        if (unbounded && frame >= safetyLimit && !window.HasWindow()) break;
        // Ends play after the frame that met an unreadable asset; Run reads the same list and
        // returns 1.
        if (!Engine::AssetDatabase::UnreadableFiles().empty()) break;
    }
    return frame;
}

int GameHost::Run() {
    ApplyLogLevel();
    // Made before the runtime: its GL context must outlive the renderer, which the runtime owns. It opens
    // once the runtime is there to hold the screen size it sets.
    WindowPlayer window(m_options);
    // Made first: the runtime owns the engine state the options set up (assets, data directory, screen).
    Engine::Runtime runtime;
    if (!m_options.headless && !HasDisplay()) {
        std::cout << "quarro: no display found; running the headless demo\n";
        // UseHeadlessDemo needs the data directory for the picture's path, before Configure has
        // run. Configure sets the same override again.
        if (!m_options.dataDir.empty()) Engine::DataDirectory::SetOverride(m_options.dataDir);
        UseHeadlessDemo();
        m_demo = true;
    }
    if (!Configure()) return 1;

    SessionInput input;
    std::string inputError;
    if (!input.Prepare(m_options, inputError)) {
        std::cerr << "quarro: " << inputError << '\n';
        // Exit code 2 is kept for input options that cannot be prepared; the other failures in Run
        // return 1.
        return 2;
    }

    // The order matters: AttachSession asks whether there is a window, so Open must come first,
    // and the scene loads only after input, sound and bot are attached. The first failure skips
    // the rest.
    if (!window.Open() || !AttachSession(runtime, window, input) || !LoadMainScene(runtime)) return 1;
    DebugPanelSession debugPanel(m_options);
    debugPanel.Attach();
    auto& finished = *VantorTools::Core::DesignPatterns::EventBus::Get<Quarro::Level::OnFinish>();
    const auto runs = finished.AddListener([this, &runtime](Quarro::Level::OnFinishArgs args) {
        NoteRunEnd(args.Status() == Quarro::StandardSaveData::ERunStatus::WON, runtime);
    });

    // A level that cannot load would leave the game waiting for it for ever.
    auto* levelManager = VantorTools::LevelManager::LevelManager::Instance();
    if (levelManager) {
        // Only stores the reason and asks for a quit. The loop ends at its next ShouldStop, and
        // the reason is printed after it.
        levelManager->AddOnLoadFailedListener([this, &runtime](int, const std::string& reason) {
            m_levelLoadFailure = reason;
            runtime.RequestQuit();
        });
    }
    const long long frame = PlayFrames(runtime, window);
    // The listener refers to this host and the local runtime, so it must not stay on the bus after
    // Run returns.
    finished.RemoveListener(runs);
    const auto& unreadable = Engine::AssetDatabase::UnreadableFiles();
    // When both kinds of failure are present the unreadable file is named, and only the first of
    // them. This path returns before the finishing steps below.
    if (!unreadable.empty() || !m_levelLoadFailure.empty()) {
        std::cerr << "quarro: cannot play on: "
                  << (unreadable.empty() ? "a level cannot be loaded: " + m_levelLoadFailure : unreadable.front())
                  << '\n';
        runtime.Quit();
        return 1;
    }
    // All three results are collected before any is judged, so one failure does not keep the other
    // outputs from being written. They come before Quit because they still work with the running
    // session.
    const bool pictureWritten = window.Finish();
    const bool recorded = input.Finish(runtime);
    const bool exported = debugPanel.Finish();
    runtime.Quit();
    // Checked after Quit, so a preference changed during the shutdown is written too.
    if (Engine::PreferenceStore::Current().HasUnsavedChanges()) Engine::PreferenceStore::Current().Save();
    if (m_demo && pictureWritten) SayWhatTheDemoPlayed(frame);
    return pictureWritten && recorded && exported ? 0 : 1;
}

}  // namespace Quarro::App
