#pragma once
// On the screens' canvas: the win screen's next button and the lose screen's restart button play the
// success haptic. It subscribes when the screens are made, so the haptic comes before every listener the
// game adds later (the game manager's level loading among them).
#include "engine/Core/Component.h"

namespace Quarro {

class ScreenHaptics final : public Engine::Component {
public:
    void Awake() override;
};

}  // namespace Quarro
