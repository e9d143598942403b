/*
 * Carries the input options through a session: Prepare copies them and loads the script, Attach
 * hands the script to the input service and starts recording, Finish stops the recording. Prepare
 * has to come first, because the other two read the copy it made.
 */
#include "SessionInput.h"

#include <memory>
#include <optional>

#include "engine/Core/Runtime.h"
#include "engine/Input/InputRecording.h"
#include "engine/Input/InputScriptPlayer.h"
#include "engine/Input/InputService.h"

namespace Quarro::App {

struct SessionInput::Loaded {
    std::optional<Engine::InputRecording> script;
};

bool SessionInput::Prepare(const PlayerOptions& options, std::string& error) {
    m_options = options;
    m_loaded = std::make_shared<Loaded>();
    if (options.inputScript.empty()) return true;
    m_loaded->script = Engine::InputRecording::Load(options.inputScript, &error);
    return m_loaded->script.has_value();
}

bool SessionInput::Attach(Engine::Runtime& runtime, std::string& error) {
    auto& input = runtime.Service<Engine::InputService>();
    // The script is moved out, so one Prepare serves one Attach.
    if (m_loaded && m_loaded->script) input.AddSource<Engine::InputScriptPlayer>(std::move(*m_loaded->script));
    if (!m_options.recordInput.empty() && !input.StartRecording(m_options.recordInput)) {
        error = "cannot write the input recording " + m_options.recordInput;
        return false;
    }
    return true;
}

bool SessionInput::Finish(Engine::Runtime& runtime) {
    // Mirrors the test in Attach: without a recording path there is nothing to stop.
    if (m_options.recordInput.empty()) return true;
    return runtime.Service<Engine::InputService>().StopRecording();
}

}  // namespace Quarro::App
