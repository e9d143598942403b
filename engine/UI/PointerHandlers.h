#pragma once
// What a component implements to hear pointers over the UI. The event system finds the first object from
// the one hit up through its parents that has an active, enabled component of the kind, and calls every
// such component of that object. A click is a down and an up on the same handler; a drag begins once the
// finger has moved the drag threshold from where it went down, and a press that turns into a drag of
// another handler (a list scrolled from a button on it) gets its up but no click.
#include <string_view>

#include "engine/Core/Ref.h"
#include "engine/Math/Vector.h"

namespace Engine {

class SceneObject;

struct PointerEventData {
    int fingerId = 0;
    Vector2 position{0.0f, 0.0f};  // screen pixels
    Vector2 delta{0.0f, 0.0f};     // since the previous frame
    Vector2 pressPosition{0.0f, 0.0f};
    Ref<SceneObject> hit;           // the top-most object under the pointer now
    Ref<SceneObject> pointerPress;  // the handler of the down
    Ref<SceneObject> pointerDrag;
    bool dragging = false;
    int clickCount = 0;  // the touch's tap count at a click
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

// The selected object (the one last pressed that can be selected) hears these; input fields type into it.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

// Text typed while the object is selected: '\b' erases a character, '\n' submits.
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(std::string_view text) = 0;
};

}  // namespace Engine
