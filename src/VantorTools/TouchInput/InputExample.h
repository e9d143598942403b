#pragma once
// The touch toolkit's demonstration: a small panel per finger with its id, whether it is over UI, how far
// it moved and how long it was held; a marker flashed on taps; swipes in the log.
#include <map>

#include "VantorTools/TouchInput/BaseTouchInput.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/UI/RectTransform.h"

namespace VantorTools::TouchInput {

class InputExample final : public BaseTouchInput {
    ENGINE_REFLECTABLE();

public:
    static constexpr float kTapMarkerSeconds = 0.1f;

    Engine::Ref<Engine::RectTransform> inputPanel_template;
    Engine::Ref<Engine::RectTransform> container;
    Engine::Ref<Engine::SceneObject> tapdislay;

    const std::map<int, Engine::Ref<Engine::RectTransform>>& Panels() const { return panels; }

    // Child 0: id; 1: over UI ("True"/"False"); 2: distance from the start, "0.00"; 3: hold time, "0.00".
    static void LogInputInfo(const FingerTouch& finger, Engine::RectTransform& panel);

protected:
    void OnDown(const FingerTouch& finger) override;
    void OnHeld(const FingerTouch& finger) override;
    void OnUp(const FingerTouch& finger) override;
    void OnTap(const FingerTouch& finger) override;
    void OnSwipe(const SwipeInfo& swipe) override;

private:
    Engine::Routine DestroyAfter(Engine::Ref<Engine::SceneObject> object, float seconds);

    std::map<int, Engine::Ref<Engine::RectTransform>> panels;
};

}  // namespace VantorTools::TouchInput
