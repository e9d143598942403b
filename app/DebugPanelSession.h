#pragma once
// The debug inspector's part of a session: the panel shown from the start or its corner control removed,
// a tuning file applied as the objects it names come in, and the tuned values written at the end.
#include <optional>

#include "PlayerOptions.h"
#include "engine/Core/CallbackList.h"
#include "engine/Reflection/Json.h"

namespace Quarro::App {

class DebugPanelSession {
public:
    explicit DebugPanelSession(const PlayerOptions& options) : m_options(options) {}
    ~DebugPanelSession();
    DebugPanelSession(const DebugPanelSession&) = delete;
    DebugPanelSession& operator=(const DebugPanelSession&) = delete;

    // After the main scene has loaded.
    void Attach();
    // Before the runtime quits; false when the export could not be written.
    bool Finish();

private:
    void ApplyTuning(bool sceneLoaded);

    PlayerOptions m_options;
    std::optional<Engine::Json> m_tuning;
    bool m_reportedMissing = false;
    Engine::CallbackList<>::Subscription m_sceneLoaded = 0;
};

}  // namespace Quarro::App
