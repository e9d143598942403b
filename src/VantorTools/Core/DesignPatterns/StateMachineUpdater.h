#pragma once
// Relays the frame's update, physics step and late update as events, for objects that are not components
// (the enumeration-driven state machines). One instance exists from before the first scene.
#include "VantorTools/Core/DesignPatterns/SingletonAutoInitialize.h"
#include "engine/Core/CallbackList.h"

namespace VantorTools::Core::DesignPatterns {

class StateMachineUpdater final : public SingletonAutoInitialize<StateMachineUpdater> {
public:
    Engine::Event<> OnUpdate;
    Engine::Event<> OnFixedUpdate;
    Engine::Event<> OnLateUpdate;

    void Update() override { OnUpdate.Invoke(); }
    void FixedUpdate() override { OnFixedUpdate.Invoke(); }
    void LateUpdate() override { OnLateUpdate.Invoke(); }
};

}  // namespace VantorTools::Core::DesignPatterns
