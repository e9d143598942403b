/*
 * Turns each frame's touches into pointer events for UI objects. OnInput hands every touch to
 * Process, which finds the top-most graphic under it and then either presses, or moves, drags and
 * releases. One Pointer per finger carries the press target, drag target and hovered object from
 * frame to frame, and is dropped when the finger goes. Hit tests read the canvas service's last
 * draw list, so its layout pass has to run first. Since handlers may change the pointer list,
 * pointers are mostly addressed by index or finger id rather than held.
 */
#include "engine/UI/EventSystem.h"

#include <algorithm>

#include "engine/Input/InputService.h"
#include "engine/UI/CanvasService.h"
#include "engine/UI/Graphic.h"

namespace Engine {

EventSystem* EventSystem::Current() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? &runtime->Service<EventSystem>() : nullptr;
}

void EventSystem::OnShutdown() {
    // Pointers still down are dropped without an up or exit event.
    m_pointers.clear();
    m_overUI.clear();
}

bool EventSystem::IsPointerOverUI(int fingerId) const {
    // Holds one entry per touch handled in the latest input phase; a finger without an entry falls
    // through to false.
    for (const auto& [finger, over] : m_overUI) {
        if (finger == fingerId) return over;
    }
    return false;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<Graphic*> hits;
    const auto* canvases = Runtime::Current().FindService<CanvasService>();
    if (!canvases) return hits;
    const auto& items = canvases->Items();
    // Items are in drawing order, back to front, so walking them backwards meets the top-most
    // graphic first.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->raycastable || !it->graphic) continue;
        if (it->clipping && !it->clip.Contains(screenPoint)) continue;
        if (it->graphic->Raycast(screenPoint)) hits.push_back(it->graphic);
    }
    return hits;
}

SceneObject* EventSystem::RaycastTop(Vector2 screenPoint) const {
    const auto* canvases = Runtime::Current().FindService<CanvasService>();
    if (!canvases) return nullptr;
    const auto& items = canvases->Items();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->raycastable || !it->graphic) continue;
        // A graphic cut away by a rect mask must not catch a touch outside the visible part, even
        // if its own rectangle reaches there.
        if (it->clipping && !it->clip.Contains(screenPoint)) continue;
        if (it->graphic->Raycast(screenPoint)) return &it->graphic->Owner();
    }
    return nullptr;
}

void EventSystem::SetSelected(SceneObject* object) {
    SceneObject* previous = m_selected.Get();
    if (previous == object) return;
    // Stored before any handler runs, so that OnDeselect already sees the new selection and can
    // replace it.
    m_selected = object;
    Execute<IDeselectHandler>(previous, [](IDeselectHandler& handler) { handler.OnDeselect(); });
    // A deselect handler may have selected something else already.
    if (m_selected.Get() == object)
        Execute<ISelectHandler>(object, [](ISelectHandler& handler) { handler.OnSelect(); });
}

void EventSystem::SubmitText(std::string_view text) {
    Execute<ITextInputHandler>(m_selected.Get(), [&](ITextInputHandler& handler) { handler.OnTextInput(text); });
}

EventSystem::Pointer* EventSystem::Find(int fingerId) {
    for (Pointer& pointer : m_pointers) {
        // The result points into m_pointers and goes stale as soon as a pointer is added or
        // erased.
        if (pointer.data.fingerId == fingerId) return &pointer;
    }
    return nullptr;
}

void EventSystem::Hover(Pointer& pointer, SceneObject* target) {
    // Reads as null once the hovered object is destroyed; nothing is exited then and the whole new
    // chain is entered.
    SceneObject* previous = pointer.hovered.Get();
    if (previous == target) return;
    // Exit what the pointer left and enter what it reached, below the parent they share.
    auto chain = [](SceneObject* object) {
        std::vector<SceneObject*> objects;
        for (Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent())
            objects.push_back(&t->Owner());
        return objects;
    };
    // Both chains run from the object up to its root. Going from root/panel/a to root/b exits a,
    // then panel, and enters b; the search stops at root, which both share, so root hears nothing.
    const std::vector<SceneObject*> left = chain(previous);
    const std::vector<SceneObject*> reached = chain(target);
    for (SceneObject* object : left) {
        if (std::find(reached.begin(), reached.end(), object) != reached.end()) break;
        Execute<IPointerExitHandler>(object, [&](IPointerExitHandler& h) { h.OnPointerExit(pointer.data); });
    }
    for (SceneObject* object : reached) {
        if (std::find(left.begin(), left.end(), object) != left.end()) break;
        Execute<IPointerEnterHandler>(object, [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer.data); });
    }
    pointer.hovered = target;
}

void EventSystem::Process(const Touch& touch) {
    SceneObject* hit = RaycastTop(touch.position);
    // Noted before the handlers run, so a handler asking IsPointerOverUI during this touch gets
    // the current answer.
    m_overUI.emplace_back(touch.fingerId, hit != nullptr);
    const std::size_t index = PointerIndex(touch);
    if (touch.phase == TouchPhase::Began) {
        Press(index, touch, hit);
        return;
    }
    Move(index, touch, hit);
    // The drag comes before the release, so movement arriving together with the end of a touch is
    // still delivered, and a drag can even begin on that last frame.
    if (m_pointers[index].data.pointerDrag.Get()) Drag(index);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) Release(index, touch, hit);
}

std::size_t EventSystem::PointerIndex(const Touch& touch) {
    if (Pointer* pointer = Find(touch.fingerId)) return static_cast<std::size_t>(pointer - m_pointers.data());
    // A finger first seen in mid-touch starts with its current position as the press position, so
    // its first move has a delta of zero and no press target.
    Pointer& pointer = m_pointers.emplace_back();
    pointer.data.fingerId = touch.fingerId;
    pointer.data.position = touch.position;
    pointer.data.pressPosition = touch.position;
    return m_pointers.size() - 1;
}

void EventSystem::Press(std::size_t index, const Touch& touch, SceneObject* hit) {
    Pointer& pointer = m_pointers[index];
    // A new press starts clean: whatever a pointer with the same finger id still held is dropped
    // without events.
    pointer = Pointer{};
    pointer.seen = true;
    PointerEventData& data = pointer.data;
    data.fingerId = touch.fingerId;
    data.position = touch.position;
    data.pressPosition = touch.position;
    data.hit = hit;
    Hover(pointer, hit);
    // Pressing somewhere else takes the selection away.
    SceneObject* selectable = FindHandler<ISelectHandler>(hit);
    // A hit with no selectable object above it, or no hit at all, gives null here and clears the
    // selection.
    if (selectable != m_selected.Get()) SetSelected(selectable);
    PointerEventData& press = m_pointers[index].data;
    SceneObject* handled =
        ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(press); });
    // Without a down handler, the nearest click handler becomes the press target, so objects that
    // only handle clicks can still be clicked on release.
    m_pointers[index].data.pointerPress = handled ? handled : FindHandler<IPointerClickHandler>(hit);
    m_pointers[index].data.pointerDrag = FindHandler<IDragHandler>(hit);
}

void EventSystem::Move(std::size_t index, const Touch& touch, SceneObject* hit) {
    Pointer& pointer = m_pointers[index];
    pointer.seen = true;
    PointerEventData& data = pointer.data;
    // Has to be taken before the position is overwritten on the next line.
    data.delta = touch.position - data.position;
    data.position = touch.position;
    data.hit = hit;
    Hover(pointer, hit);
}

// Handlers may add pointers, so the pointer is looked up again by index after each of them.
void EventSystem::Drag(std::size_t index) {
    SceneObject* drag = m_pointers[index].data.pointerDrag.Get();
    PointerEventData& moving = m_pointers[index].data;
    // The distance is measured from the press position, not per frame: at the default threshold of
    // 10, a finger moving 3 pixels a frame in a straight line starts dragging on the fourth move,
    // at 12. Once set, dragging stays on even if the finger returns.
    if (!moving.dragging && glm::length(moving.position - moving.pressPosition) >= m_dragThreshold) {
        moving.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(moving); });
        // The press turned into somebody else's drag: it is let go without a click.
        if (SceneObject* press = m_pointers[index].data.pointerPress.Get(); press && press != drag) {
            PointerEventData& released = m_pointers[index].data;
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(released); });
            // Without a press target, Release sends neither a second up nor a click.
            m_pointers[index].data.pointerPress = nullptr;
        }
    }
    // The frame that begins a drag also delivers its first OnDrag; a finger holding still sends
    // none.
    if (m_pointers[index].data.dragging && m_pointers[index].data.delta != Vector2(0.0f)) {
        PointerEventData& dragged = m_pointers[index].data;
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(dragged); });
    }
}

void EventSystem::Release(std::size_t index, const Touch& touch, SceneObject* hit) {
    // A copy, so the event data stays valid for all the handlers below even if one of them changes
    // m_pointers.
    PointerEventData released = m_pointers[index].data;
    released.clickCount = touch.tapCount;
    SceneObject* press = released.pointerPress.Get();
    if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(released); });
    // A click needs a touch that ended rather than was cancelled, lifted where the nearest click
    // handler is the pressed object itself. Sliding off a button before lifting gives an up but no
    // click.
    if (press && touch.phase == TouchPhase::Ended && FindHandler<IPointerClickHandler>(hit) == press) {
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(released); });
    }
    if (released.dragging) {
        if (SceneObject* drag = released.pointerDrag.Get())
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(released); });
    }
    // Fingers leave the screen: nothing stays hovered.
    if (Pointer* still = Find(touch.fingerId)) {
        Hover(*still, nullptr);
        m_pointers.erase(m_pointers.begin() + (still - m_pointers.data()));
    }
}

void EventSystem::OnInput() {
    m_overUI.clear();
    InputService* input = Runtime::Current().FindService<InputService>();
    // Press and Move set the flag again for each finger in this frame's touches; whatever remains
    // unset has vanished.
    for (Pointer& pointer : m_pointers) pointer.seen = false;
    if (input) {
        // The list is fixed for the frame; an index loop stays sound whatever the handlers do.
        const std::vector<Touch>& touches = input->Touches();
        for (std::size_t i = 0; i < touches.size(); ++i) {
            const Touch touch = touches[i];
            Process(touch);
        }
    }
    // A finger that vanished without an end (the input was reset) is let go without a click.
    for (std::size_t i = 0; i < m_pointers.size();) {
        // The index advances only past pointers that are kept, since erasing one moves the next
        // into its place.
        if (m_pointers[i].seen) {
            ++i;
            continue;
        }
        PointerEventData data = m_pointers[i].data;
        if (SceneObject* press = data.pointerPress.Get())
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        if (Pointer* still = Find(data.fingerId)) {
            Hover(*still, nullptr);
            m_pointers.erase(m_pointers.begin() + (still - m_pointers.data()));
        }
    }
}

}  // namespace Engine
