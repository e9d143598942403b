#pragma once
// Routes the frame's touches to the UI. In the input phase, after the canvases' layout pass, each finger is
// hit-tested against the screen canvases that have a raycaster, top-most first (higher sorting order, then
// later in the hierarchy, then drawn later within the canvas); canvas groups that do not block raycasts let
// pointers through, any other graphic stops them, fully transparent or not (an input blocker is a clear
// full-screen image). The handlers (PointerHandlers.h) hear down, up, click, enter, exit and drags; the
// game asks whether a finger is over UI.
//
// It is a service of the runtime, not a component a scene carries: each runtime has exactly one, made with it,
// so loading a scene can never bring a second one, and nothing has to remove duplicates after a load.
#include <string_view>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Core/Runtime.h"
#include "engine/Math/Vector.h"
#include "engine/UI/PointerHandlers.h"

namespace Engine {

class Graphic;
class SceneObject;
struct Touch;

class EventSystem final : public RuntimeService {
public:
    // Right after the canvases' pass in the input phase.
    static constexpr int ServicePriority = 510;
    // Pixels a finger moves before a press becomes a drag.
    static constexpr float DefaultDragThreshold = 10.0f;

    // The current runtime's (made on first use); null without a runtime.
    static EventSystem* Current();

    // Whether the finger was over a UI graphic in this frame's input phase (false for an unknown finger).
    bool IsPointerOverUI(int fingerId) const;
    // The top-most hit under a screen point now (as of the last layout pass), and every hit, top-most first.
    SceneObject* RaycastTop(Vector2 screenPoint) const;
    std::vector<Graphic*> RaycastAll(Vector2 screenPoint) const;

    SceneObject* CurrentSelected() const { return m_selected.Get(); }
    // Deselects the old one and selects the new one (either may be null).
    void SetSelected(SceneObject* object);
    // Keyboard text for the selected object ('\b' erases, '\n' submits).
    void SubmitText(std::string_view text);

    float DragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float pixels) { m_dragThreshold = pixels; }

    // Handlers of a kind from `object` up through its parents: the first object that has one.
    template <typename Handler>
    static SceneObject* FindHandler(SceneObject* object);
    // Calls `call(handler)` on every handler of that first object; returns it (null when none).
    template <typename Handler, typename Call>
    static SceneObject* ExecuteHierarchy(SceneObject* object, Call&& call);
    // Calls every handler on this very object; false when it has none.
    template <typename Handler, typename Call>
    static bool Execute(SceneObject* object, Call&& call);

    void OnInput() override;
    void OnShutdown() override;
    int Priority() const override { return ServicePriority; }

private:
    struct Pointer {
        PointerEventData data;
        Ref<SceneObject> hovered;
        bool seen = false;
    };
    Pointer* Find(int fingerId);
    // One touch of the frame: a press, or a move (with its drag) that may end in a release.
    void Process(const Touch& touch);
    std::size_t PointerIndex(const Touch& touch);  // the finger's pointer, made on its first touch
    void Press(std::size_t index, const Touch& touch, SceneObject* hit);
    void Move(std::size_t index, const Touch& touch, SceneObject* hit);
    void Drag(std::size_t index);
    void Release(std::size_t index, const Touch& touch, SceneObject* hit);
    void Hover(Pointer& pointer, SceneObject* target);

    std::vector<Pointer> m_pointers;
    std::vector<std::pair<int, bool>> m_overUI;  // this frame's fingers
    Ref<SceneObject> m_selected;
    float m_dragThreshold = DefaultDragThreshold;
};

}  // namespace Engine

#include "engine/Core/SceneObject.h"

namespace Engine {

template <typename Handler, typename Call>
bool EventSystem::Execute(SceneObject* object, Call&& call) {
    if (!object) return false;
    // Handlers may add or destroy components: go over a snapshot and skip the ones that went.
    std::vector<Ref<Component>> components;
    for (const auto& component : object->Components()) components.emplace_back(component.get());
    bool handled = false;
    for (const Ref<Component>& ref : components) {
        Component* component = ref.Get();
        if (!component || !component->IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(component)) {
            handled = true;
            call(*handler);
        }
    }
    return handled;
}

template <typename Handler>
SceneObject* EventSystem::FindHandler(SceneObject* object) {
    for (Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent()) {
        for (const auto& component : t->Owner().Components()) {
            if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) return &t->Owner();
        }
    }
    return nullptr;
}

template <typename Handler, typename Call>
SceneObject* EventSystem::ExecuteHierarchy(SceneObject* object, Call&& call) {
    SceneObject* target = FindHandler<Handler>(object);
    if (target) Execute<Handler>(target, call);
    return target;
}

}  // namespace Engine
