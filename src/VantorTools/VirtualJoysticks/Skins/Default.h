#pragma once
// The plain skin: a base circle at the stick's start and a knob at the finger.
#include <cstdint>

#include "VantorTools/VirtualJoysticks/Skin.h"
#include "engine/Core/Ref.h"
#include "engine/Tween/Sequence.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
}  // namespace Engine

namespace VantorTools::VirtualJoysticks::Skins {

class Default : public Skin {
public:
    // How the base is sized relative to the travel circle.
    enum class LimitTypes : std::int32_t { Center = 0, EdgeOut = 1, EdgeIn = 2 };

    float stickFactorRadius = 0.5f;  // knob size as a fraction of the travel diameter
    Engine::Ref<Engine::CanvasGroup> mainCanvasGroup;
    Engine::Ref<Engine::RectTransform> rootRectTransfrom;
    Engine::Ref<Engine::RectTransform> centerRectTransfrom;
    Engine::Ref<Engine::RectTransform> stickRectTransfrom;
    LimitTypes limitType = LimitTypes::Center;
    Engine::Sequence displaySequence;
    float displayAnimationDuration = 0.1f;

    void SetLimitType(LimitTypes type) { limitType = type; }

    void OnInitialize() override;
    void OnActivate() override;
    void OnDown() override;
    void OnUpdate() override;
    void OnUp() override;
    void OnDeactivate() override;
    Engine::RectTransform* InitialPosition() override;
    void OnDestroy() override;
};

}  // namespace VantorTools::VirtualJoysticks::Skins
