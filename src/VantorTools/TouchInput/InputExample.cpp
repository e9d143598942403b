/*
 * Shows live touches on screen. Touch down clones the template panel and files it under the
 * finger's id, held calls rewrite that panel's texts, and touch up destroys its object and drops
 * the entry. A tap clones a marker that a routine removes after a short wait, while swipes only go
 * to the log.
 */
#include "VantorTools/TouchInput/InputExample.h"

#include <glm/geometric.hpp>

#include "engine/Assets/SceneFile.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Reflection/Registration.h"
#include "engine/Text/StringFormat.h"
#include "engine/UI/Label.h"

namespace VantorTools::TouchInput {

namespace {

const char* DirectionName(SwipeInfo::Direction direction) {
    switch (direction) {
        case SwipeInfo::Direction::UP: return "UP";
        case SwipeInfo::Direction::RIGHT: return "RIGHT";
        case SwipeInfo::Direction::DOWN: return "DOWN";
        case SwipeInfo::Direction::LEFT: return "LEFT";
    }
    // Reached only by a value outside the four enumerators, such as a number cast to the enum.
    return "UP";
}

// A missing child or one without a label is skipped, so the panel's other texts are still written.
void SetChildText(Engine::RectTransform& panel, int index, std::string text) {
    Engine::Transform* child = panel.GetChild(index);
    if (!child) return;
    if (auto* label = child->Owner().GetComponentInChildren<Engine::Label>(true)) label->SetText(std::move(text));
}

std::string TwoDecimals(float value) { return Engine::StringFormat::ToText(value, "0.00").value_or(""); }

}  // namespace

void InputExample::LogInputInfo(const FingerTouch& finger, Engine::RectTransform& panel) {
    SetChildText(panel, 0, std::to_string(finger.id));
    SetChildText(panel, 1, finger.isOverUI ? "True" : "False");
    SetChildText(panel, 2, TwoDecimals(glm::distance(finger.start, finger.current)));
    SetChildText(panel, 3, TwoDecimals(finger.holdDuration));
}

void InputExample::OnDown(const FingerTouch& finger) {
    Engine::RectTransform* source = inputPanel_template.Get();
    if (!source) return;
    Engine::SceneObject* copy = Engine::Instantiate(source->Owner(), container.Get());
    if (!copy) return;
    copy->SetActive(true);
    auto* panel = Engine::RectTransform::Of(&copy->GetTransform());
    if (!panel) return;
    // Filed only once the clone and its RectTransform exist; for a finger without an entry, OnHeld
    // and OnUp return early.
    panels[finger.id] = panel;
    // Filled at once, so the panel does not show the template's texts until the first held call.
    LogInputInfo(finger, *panel);
}

void InputExample::OnHeld(const FingerTouch& finger) {
    auto found = panels.find(finger.id);
    if (found == panels.end()) return;
    if (Engine::RectTransform* panel = found->second.Get()) LogInputInfo(finger, *panel);
}

void InputExample::OnUp(const FingerTouch& finger) {
    auto found = panels.find(finger.id);
    if (found == panels.end()) return;
    if (Engine::RectTransform* panel = found->second.Get()) Engine::Runtime::Current().Destroy(panel->Owner());
    // Erased even when the panel is already gone, so a later touch with the same id finds no stale
    // entry.
    panels.erase(found);
}

void InputExample::OnTap(const FingerTouch&) {
    Engine::SceneObject* marker = tapdislay.Get();
    if (!marker) return;
    Engine::SceneObject* copy = Engine::Instantiate(*marker, &GetTransform());
    if (!copy) return;
    copy->SetActive(true);
    StartRoutine(DestroyAfter(copy, kTapMarkerSeconds));
}

Engine::Routine InputExample::DestroyAfter(Engine::Ref<Engine::SceneObject> object, float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    // The marker may have been destroyed during the wait, so the reference is resolved again here.
    if (Engine::SceneObject* target = object.Get()) Engine::Runtime::Current().Destroy(*target);
}

void InputExample::OnSwipe(const SwipeInfo& swipe) {
    Engine::Log::Info(std::string("Swipe Detected! Direction : ") + DirectionName(swipe.direction) +
                      ", Angle : " + Engine::StringFormat::FloatText(swipe.angle) +
                      ", Length : " + Engine::StringFormat::FloatText(swipe.length));
}

}  // namespace VantorTools::TouchInput

ENGINE_REGISTER(VantorTools::TouchInput::InputExample) {
    using I = VantorTools::TouchInput::InputExample;
    type.Base<VantorTools::TouchInput::BaseTouchInput>();
    type.Field("inputPanel_template", &I::inputPanel_template);
    type.Field("container", &I::container);
    type.Field("tapdislay", &I::tapdislay);
}
