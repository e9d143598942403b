#pragma once
// On a finish line: its sound when the runner crosses it (a fanfare, or the crash of a wall breaking), and
// at a boss every tap of the gauge, rising in pitch as the gauge fills.
#include <string>

#include "engine/Core/Component.h"
#include "engine/Reflection/Reflectable.h"

namespace Quarro::Sound {

class FinishSounds final : public Engine::Component {
public:
    void Start() override;

private:
    ENGINE_REFLECTABLE();

    void OnBossTap(bool isFinished);

    std::string m_crossClip = "finish";
    float m_tapPitchRise = 0.5f;  // added to the tap's pitch when the gauge is full
};

}  // namespace Quarro::Sound
