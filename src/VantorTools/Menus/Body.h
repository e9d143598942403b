#pragma once
// The animated part of a menu: what its transitions move, scale and fade.
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"

namespace VantorTools::Menus {

class Body : public Engine::Component {
    ENGINE_REFLECTABLE();

public:
    // Falls back to the body's own rectangle and group when the editor left them empty.
    Engine::RectTransform* RectTransform() const;
    Engine::CanvasGroup* CanvasGroup() const;

    void SetRectTransform(Engine::RectTransform* rect) { rectTransform = rect; }
    void SetCanvasGroup(Engine::CanvasGroup* group) { canvasGroup = group; }

    void Awake() override;

private:
    Engine::Ref<Engine::RectTransform> rectTransform;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
};

}  // namespace VantorTools::Menus
