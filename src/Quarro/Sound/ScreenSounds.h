#pragma once
// On the screens' canvas: a click for every button press (the boss gauge's full-screen tap target has its
// own sound, played by the boss line).
#include "engine/Core/Component.h"

namespace Quarro::Sound {

class ScreenSounds final : public Engine::Component {
public:
    void Start() override;
};

}  // namespace Quarro::Sound
