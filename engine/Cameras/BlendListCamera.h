#pragma once
// Plays a list of its child cameras in order: each instruction shows a camera for its hold time, blending
// into it with the instruction's blend. From the start each time the camera goes live; at the end it holds
// the last camera, or starts over when it loops.
#include <vector>

#include "engine/Cameras/VirtualCameraGroup.h"

namespace Engine {

struct BlendListInstruction {
    Ref<VirtualCameraBase> camera;
    float hold = 2.0f;  // seconds
    CameraBlendDefinition blend;
};

class BlendListCamera final : public VirtualCameraGroup {
    ENGINE_REFLECTABLE();

public:
    const std::vector<BlendListInstruction>& Instructions() const { return m_instructions; }
    void SetInstructions(std::vector<BlendListInstruction> instructions) { m_instructions = std::move(instructions); }
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    // The instruction playing now; -1 with none.
    int CurrentInstruction() const { return m_current; }

protected:
    void UpdateState(float deltaTime) override;

private:
    std::vector<BlendListInstruction> m_instructions;
    bool m_loop = false;
    float m_elapsed = 0.0f;
    int m_current = -1;
};

}  // namespace Engine
