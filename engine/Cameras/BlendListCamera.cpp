/*
 * Chooses the child camera to show from the time elapsed since the list began. A negative
 * deltaTime restarts the clock; otherwise UpdateState advances it, wraps it when looping, finds
 * the instruction for that moment and passes its camera and blend to ShowChild.
 */
#include "engine/Cameras/BlendListCamera.h"

#include <cmath>

#include "engine/Reflection/Registration.h"

namespace Engine {

namespace {
float Hold(const BlendListInstruction& instruction) {
    return std::isfinite(instruction.hold) && instruction.hold > 0.0f ? instruction.hold : 0.0f;
}
}  // namespace

void BlendListCamera::UpdateState(float deltaTime) {
    if (m_instructions.empty()) {
        m_current = -1;
        ShowChild(nullptr, deltaTime);
        return;
    }
    if (deltaTime < 0.0f) {
        m_elapsed = 0.0f;
    } else {
        m_elapsed += deltaTime;
    }
    float total = 0.0f;
    for (const BlendListInstruction& instruction : m_instructions) total += Hold(instruction);
    if (m_loop && total > 0.0f && m_elapsed >= total) m_elapsed = std::fmod(m_elapsed, total);

    int index = 0;
    float start = 0.0f;
    // The last instruction whose start time has been reached wins, so a zero hold followed by
    // another instruction is passed over: holds of 2, 0 and 3 start at 0, 2 and 2, and at 2
    // seconds index 2 is chosen.
    for (int i = 0; i < static_cast<int>(m_instructions.size()); ++i) {
        if (m_elapsed >= start) index = i;
        start += Hold(m_instructions[static_cast<std::size_t>(i)]);
    }
    m_current = index;
    const BlendListInstruction& instruction = m_instructions[static_cast<std::size_t>(index)];
    ShowChild(instruction.camera.Get(), instruction.blend, deltaTime);
}

}  // namespace Engine

ENGINE_REGISTER(Engine::BlendListInstruction) {
    type.Field("camera", &Engine::BlendListInstruction::camera);
    type.Field("hold", &Engine::BlendListInstruction::hold);
    type.Field("blend", &Engine::BlendListInstruction::blend);
}

ENGINE_REGISTER(Engine::BlendListCamera) {
    type.Base<Engine::VirtualCameraGroup>();
    type.Field("m_instructions", &Engine::BlendListCamera::m_instructions);
    type.Field("m_loop", &Engine::BlendListCamera::m_loop);
}
