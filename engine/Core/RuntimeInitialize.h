#pragma once
// Functions that run at fixed moments of start-up, registered at static initialisation by the modules
// that need them (auto-created singletons, settings loaded before the first scene).
// RuntimeStart runs inside every Runtime's constructor, once it is current: there the class-wide fields
// that outlive a runtime go back to their first values, so that each runtime (each test's) starts clean.
#include <functional>

namespace Engine {

enum class InitializePhase { BeforeSceneLoad, AfterSceneLoad, RuntimeStart };

class RuntimeInitialize {
public:
    // Lower order runs first; equal orders keep registration order.
    static bool Register(InitializePhase phase, int order, std::function<void()> function);
    static void Run(InitializePhase phase);
};

}  // namespace Engine
