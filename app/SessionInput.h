#pragma once
// Where a session's touches come from besides a person: a recorded script to replay, and the recording of
// this session's touches. Replaying a recording in a fresh data directory reproduces the run exactly.
#include <memory>
#include <string>

#include "PlayerOptions.h"

namespace Engine {
class Runtime;
}

namespace Quarro::App {

class SessionInput {
public:
    // Reads the input script (if any) before the runtime exists, so a bad script fails fast: false with
    // the reason (file and line) in `error`.
    bool Prepare(const PlayerOptions& options, std::string& error);
    // Sources and the recorder join the runtime's input service; false when the recording cannot be written.
    bool Attach(Engine::Runtime& runtime, std::string& error);
    // Closes the recording; false when the file could not be completed.
    bool Finish(Engine::Runtime& runtime);

private:
    PlayerOptions m_options;
    struct Loaded;
    std::shared_ptr<Loaded> m_loaded;
};

}  // namespace Quarro::App
