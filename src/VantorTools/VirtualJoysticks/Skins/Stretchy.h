#pragma once
// A knob that sits on the base and stretches from it towards the finger.
#include <cstdint>

#include "VantorTools/VirtualJoysticks/Skin.h"
#include "engine/Core/Ref.h"
#include "engine/Tween/Sequence.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
}  // namespace Engine

namespace VantorTools::VirtualJoysticks::Skins {

class Stretchy : public Skin {
public:
    // Declared for the editor's sake; this skin always sizes the base as the knob.
    enum class LimitTypes : std::int32_t { Center = 0, EdgeOut = 1, EdgeIn = 2 };

    float stickFactorRadius = 0.5f;
    float scaleFactor = 0.0f;  // computed at activation: 1 / stickFactorRadius
    Engine::Ref<Engine::CanvasGroup> mainCanvasGroup;
    Engine::Ref<Engine::RectTransform> rootRectTransfrom;
    Engine::Ref<Engine::RectTransform> centerRectTransfrom;
    Engine::Ref<Engine::RectTransform> stickRectTransfrom;
    Engine::Sequence displaySequence;
    float displayAnimationDuration = 0.1f;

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
