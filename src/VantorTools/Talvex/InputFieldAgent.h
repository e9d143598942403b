#pragma once
// A number or a text typed into a field; text that does not read as the field's number changes nothing.
#include "engine/UI/InputField.h"
#include "VantorTools/Talvex/Agent.h"

namespace VantorTools::Talvex {

class InputFieldAgent final : public Agent {
    ENGINE_REFLECTABLE();

public:
    Engine::Ref<Engine::InputField> input;
    bool selected = false;  // the user is typing
    Engine::Json link;      // the value read at load: its type is the one typed text must have

    void Load() override;
    void Tick() override;
    void InputEdit();
    void Select();
    void Deselect();

    void Awake() override;
};

}  // namespace VantorTools::Talvex
