#include "DebugPanelSession.h"

#include "engine/Assets/SceneManager.h"
#include "engine/Core/Runtime.h"
#include "VantorTools/Talvex/TalvexGUI.h"
#include "VantorTools/Talvex/TuningFile.h"

namespace Quarro::App {

using VantorTools::Talvex::TalvexGUI;
using VantorTools::Talvex::TuningFile;

DebugPanelSession::~DebugPanelSession() {
    if (m_sceneLoaded) Engine::SceneManager::SceneLoaded().Remove(m_sceneLoaded);
}

void DebugPanelSession::Attach() {
    if (TalvexGUI* gui = Engine::FindObjectOfType<TalvexGUI>()) {
        if (m_options.noInspector) gui->RemoveOpener();
        if (m_options.inspector) gui->Show();
    }
    if (m_options.tuning.empty()) return;
    // A file that cannot be read is one error line; the game plays on untuned.
    m_tuning = TuningFile::Read(m_options.tuning);
    if (!m_tuning) return;
    ApplyTuning(false);
    m_sceneLoaded =
        Engine::SceneManager::SceneLoaded().Add([this](Engine::SceneId, Engine::LoadSceneMode) { ApplyTuning(true); });
}

void DebugPanelSession::ApplyTuning(bool sceneLoaded) {
    // Levels come and go: the objects of a level are tuned each time it loads. A missing object is only
    // reported once, when the first level is in, since the file names the level's objects as well as the
    // main scene's.
    TuningFile::Apply(*m_tuning, sceneLoaded && !m_reportedMissing);
    if (sceneLoaded) m_reportedMissing = true;
}

bool DebugPanelSession::Finish() {
    if (m_options.exportTuning.empty()) return true;
    return TuningFile::Write(m_options.exportTuning);
}

}  // namespace Quarro::App
