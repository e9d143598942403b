#pragma once
// Destruction that never pulls an object out from under the code that is creating it.
//
// Inside a frame the engine already defers Destroy to the frame's end. Outside the frame loop (the main
// scene loading before the first frame, code that adds components between frames) it frees at once, which
// would free a singleton newcomer in the middle of its own creation step. There the target is switched off
// now (the component disabled, or the scene object deactivated: no hook runs on it any more and searches
// no longer find it) and destroyed at the end of the next frame.
#include <vector>

#include "engine/Core/Object.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Runtime.h"

namespace VantorTools::Core::DesignPatterns {

class DeferredDestroy final : public Engine::RuntimeService {
public:
    static void Destroy(Engine::Object& target);

    void OnInput() override;

private:
    std::vector<Engine::Ref<Engine::Object>> m_pending;
};

}  // namespace VantorTools::Core::DesignPatterns
