#pragma once
// Functions that run at fixed moments of start-up, registered at static initialisation by the modules
// that need them (auto-created singletons, settings loaded before the first scene).
#include <functional>

namespace Engine {

enum class InitializePhase { BeforeSceneLoad, AfterSceneLoad };

class RuntimeInitialize {
public:
    // Lower order runs first; equal orders keep registration order.
    static bool Register(InitializePhase phase, int order, std::function<void()> function);
    static void Run(InitializePhase phase);
};

}  // namespace Engine
