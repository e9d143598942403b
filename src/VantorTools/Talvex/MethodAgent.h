#pragma once
// A button that calls a marked method of a component, with an editor per parameter (toggle, input field,
// drop-down, vector) holding the value passed.
#include <string>
#include <vector>

#include "engine/Reflection/ClassInfo.h"
#include "engine/UI/Button.h"
#include "VantorTools/Talvex/Agent.h"
#include "VantorTools/Talvex/Command.h"

namespace VantorTools::Talvex {

class MethodAgent final : public Agent {
    ENGINE_REFLECTABLE();

public:
    Engine::Ref<Engine::Button> executeButton;
    std::vector<Engine::Json> parametorObjects;  // one per parameter; null where no value could be made
    std::string description;

    using Agent::Load;
    void Load(const Engine::MethodInfo& method, Engine::Component& component, const Command& command);
    // Calls the method with the current parameter values; false (logged) when it cannot.
    bool Execute();
    void Tick() override;

    // What a parameter starts with: its default, else the zero of its type (the first value of an enum).
    static Engine::Json InitialValue(const Engine::ParameterInfo& parameter);

private:
    Agent* MakeEditor(const Engine::ParameterInfo& parameter, std::size_t slot);

    std::string m_method;
};

}  // namespace VantorTools::Talvex
