#pragma once
// The animations of one property of a UI element on their object: a group's alpha, an image's fill, a rectangle's
// anchored position. They differ only in the element, the property and the names of their fields, so the tween,
// the start value and the element's lookup are written here once. A kind describes itself in a static
// `property` of type ElementProperty and derives from ElementAnimation<Kind, Element>.
#include <string>
#include <type_traits>

#include "TweenAnimations/TweenAnimation.h"
#include "engine/Core/Log.h"
#include "engine/Core/Ref.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Tween/Tweens.h"

namespace TweenAnimations {

template <typename Kind, typename E, typename V>
struct ElementProperty {
    Engine::Ref<E> Kind::*element;  // set in the editor, else looked up on the object
    V Kind::*start;
    V Kind::*end;
    V (E::*get)() const;
    void (E::*set)(V);
    const char* kind;     // the log tag
    const char* missing;  // what the object lacks, in the error
};

template <typename Kind, typename Element>
class ElementAnimation : public TweenAnimation {
public:
    Engine::Tween CreateTween(bool forward) override {
        const auto& p = Kind::property;
        Element* element = FindElement();
        if (!element) return {};
        return Engine::Tweens::To(Engine::Ref<Element>(element), p.get, p.set, Self().*(forward ? p.end : p.start),
                                  duration);
    }
    void SetToStartValue(bool forward) override {
        const auto& p = Kind::property;
        if (Element* element = FindElement()) (element->*p.set)(Self().*(forward ? p.start : p.end));
    }

protected:
    // The element set in the editor, else the object's own (kept once found); none, with an error, without one.
    Element* FindElement() {
        const auto& p = Kind::property;
        Engine::Ref<Element>& element = Self().*p.element;
        if (!element) {
            if constexpr (std::is_base_of_v<Engine::Transform, Element>) {
                element = Element::Of(&GetTransform());
            } else {
                element = Owner().template GetComponent<Element>();
            }
        }
        if (!element) Engine::Log::Error(std::string("[") + p.kind + "] " + Owner().Name() + " has no " + p.missing);
        return element.Get();
    }

private:
    Kind& Self() { return static_cast<Kind&>(*this); }
};

}  // namespace TweenAnimations
