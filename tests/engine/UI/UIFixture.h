/*
 * Scripted touches drive the UI here: each gesture helper hands an event to one shared touch
 * source and then steps the runtime, so a test can check the effect as soon as the helper returns.
 * The element helpers create a scene object, give it the component or rect that was asked for and
 * return a reference to that. SetUp has to run before any gesture, because it fills the touch
 * pointer that they all use.
 */
#pragma once
// A headless runtime on the default 1080 x 1920 screen, with helpers that build canvases and elements.
#include <string>

#include "engine/Core/SceneObject.h"
#include "engine/Input/InputService.h"
#include "engine/Input/Screen.h"
#include "engine/Input/ScriptedTouchSource.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasService.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "support/RuntimeFixture.h"

namespace Testing {

class UIFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        // The base set-up comes first: the next line already needs the runtime.
        RuntimeFixture::SetUp();
        touches = &runtime->Service<Engine::InputService>().AddSource<Engine::ScriptedTouchSource>();
    }

    Engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0, bool raycaster = true) {
        Engine::SceneObject& object = Engine::SceneObject::Create(name);
        Engine::Canvas& canvas = object.AddComponent<Engine::Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        if (raycaster) object.AddComponent<Engine::GraphicRaycaster>();
        return canvas;
    }

    // A rect under `parent` with equal anchors at `anchor`, centred pivot, `size`, at `position` from the anchor.
    static Engine::RectTransform& MakeRect(const std::string& name, Engine::Transform& parent, Engine::Vector2 anchor,
                                           Engine::Vector2 position, Engine::Vector2 size) {
        Engine::SceneObject& object = Engine::SceneObject::Create(name, &parent);
        Engine::RectTransform& rect = object.UseTransform<Engine::RectTransform>();
        // With both anchors at one point the parent's size adds nothing, so the size delta is the
        // full size of the rect.
        rect.SetAnchors(anchor, anchor);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }

    static Engine::Image& MakeImage(const std::string& name, Engine::Transform& parent, Engine::Vector2 anchor,
                                    Engine::Vector2 position, Engine::Vector2 size) {
        Engine::RectTransform& rect = MakeRect(name, parent, anchor, position, size);
        // Owner leads back from the rect to its object, so the image lands on the same object as
        // the rect.
        return rect.Owner().AddComponent<Engine::Image>();
    }

    Engine::CanvasService& Service() { return runtime->Service<Engine::CanvasService>(); }

    // A tap takes two frames: the finger goes down in one and up in the next.
    void Tap(Engine::Vector2 position, int finger = 0) {
        touches->Tap(finger, position);
        Steps(2);
    }
    void Down(Engine::Vector2 position, int finger = 0) {
        touches->Down(finger, position);
        Steps(1);
    }
    void Move(Engine::Vector2 position, int finger = 0) {
        touches->Move(finger, position);
        Steps(1);
    }
    void Up(Engine::Vector2 position, int finger = 0) {
        touches->Up(finger, position);
        Steps(1);
    }

    // Null until SetUp has run; the gesture helpers use it without a check.
    Engine::ScriptedTouchSource* touches = nullptr;
};

}  // namespace Testing
