#pragma once
// A short pulse of an agent's scale, played when its value changes from outside.
#include "engine/Core/Component.h"
#include "engine/Reflection/Reflectable.h"

namespace VantorTools::Talvex {

class SizeAnimation final : public Engine::Component {
    ENGINE_REFLECTABLE();

public:
    // From the start when `restart` or when idle; a pulse under way otherwise goes on.
    void Play(bool restart);
    bool IsPlaying() const { return m_time >= 0.0f; }

    void Update() override;

private:
    float duration = 0.25f;
    float amount = 0.08f;  // the scale's peak above 1
    float m_time = -1.0f;
};

}  // namespace VantorTools::Talvex
