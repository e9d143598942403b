#pragma once
// Shows the child camera that goes with the current state of an animator: the first instruction naming the
// state wins; in a state no instruction names (or without an animator) the first child is shown. Changes
// blend with the default blend.
#include <string>
#include <vector>

#include "engine/Animation/Animator.h"
#include "engine/Cameras/VirtualCameraGroup.h"

namespace Engine {

struct StateDrivenInstruction {
    std::string state;
    Ref<VirtualCameraBase> camera;
};

class StateDrivenCamera final : public VirtualCameraGroup {
    ENGINE_REFLECTABLE();

public:
    Animator* AnimatedTarget() const { return m_animatedTarget.Get(); }
    void SetAnimatedTarget(Animator* animator) { m_animatedTarget = Ref<Animator>(animator); }
    const std::vector<StateDrivenInstruction>& Instructions() const { return m_instructions; }
    void SetInstructions(std::vector<StateDrivenInstruction> instructions) { m_instructions = std::move(instructions); }

protected:
    void UpdateState(float deltaTime) override;

private:
    Ref<Animator> m_animatedTarget;
    std::vector<StateDrivenInstruction> m_instructions;
    std::vector<VirtualCameraBase*> m_children;
};

}  // namespace Engine
