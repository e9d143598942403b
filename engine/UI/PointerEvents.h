#pragma once
// Hands the pointer's down and up on its object to code, beside whatever widget the object carries: the
// inspector's slider stops following its field while a finger holds it.
#include "engine/Core/CallbackList.h"
#include "engine/Core/Component.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/UI/PointerHandlers.h"

namespace Engine {

class PointerEvents final : public Component, public IPointerDownHandler, public IPointerUpHandler {
    ENGINE_REFLECTABLE();

public:
    Event<const PointerEventData&>& OnDown() { return m_onDown; }
    Event<const PointerEventData&>& OnUp() { return m_onUp; }

    void OnPointerDown(const PointerEventData& data) override { m_onDown.Invoke(data); }
    void OnPointerUp(const PointerEventData& data) override { m_onUp.Invoke(data); }

private:
    Event<const PointerEventData&> m_onDown;
    Event<const PointerEventData&> m_onUp;
};

}  // namespace Engine
