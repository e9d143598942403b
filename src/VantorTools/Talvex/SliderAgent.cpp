/*
 * Maps a number between range.x and range.y onto a slider that itself runs from 0 to 1. Dragging
 * goes through Slide() to Edit(), while Tick() carries the field's value back to the slider and
 * the label. The pointer events set pointed, which stops Tick() from moving the slider under a
 * finger.
 */
#include "VantorTools/Talvex/SliderAgent.h"

#include <algorithm>

#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"
#include "engine/Text/StringFormat.h"

namespace VantorTools::Talvex {

void SliderAgent::Load(float min, float max) {
    Agent::Load();
    range = {min, max};
    if (slider) {
        slider->SetRange(0.0f, 1.0f);
        // Set without notifying, so that loading does not write the range's minimum into the
        // field; Tick() moves the slider to the real value.
        slider->SetValueWithoutNotify(0.0f);
        slider->OnValueChanged().RemoveAllListeners();
        slider->OnValueChanged().AddListener([this](float position) { Slide(position); }, this);
        Engine::SceneObject& object = slider->Owner();
        Engine::PointerEvents* events = object.GetComponent<Engine::PointerEvents>();
        if (!events) events = &object.AddComponent<Engine::PointerEvents>();
        events->OnDown().Clear();
        events->OnUp().Clear();
        events->OnDown().Add([this](const Engine::PointerEventData&) { OnPointerDown(); }, this);
        events->OnUp().Add([this](const Engine::PointerEventData&) { OnPointerUp(); }, this);
    }
    onEdit.Add([this] { SetLabel(currentText.Get(), Text(Value())); }, this);
    if (minText) minText->SetText(Engine::StringFormat::FloatText(min));
    if (maxText) maxText->SetText(Engine::StringFormat::FloatText(max));
}

// Position 0.25 in a range of 10 to 20 edits the value to 12.5.
void SliderAgent::Slide(float position) { Edit(static_cast<double>(range.x + (range.y - range.x) * position)); }

void SliderAgent::OnPointerDown() { pointed = true; }

void SliderAgent::OnPointerUp() { pointed = false; }

void SliderAgent::Tick() {
    if (Valid() && !pointed) {
        const Engine::Json current = Value();
        if (slider && current.is_number()) {
            const float v = current.get<float>();
            const float span = range.y - range.x;
            // The inverse of Slide(): 12.5 in 10 to 20 gives 0.25. Values outside the range rest
            // at an end, and a range of zero width gives 0 instead of a division by zero.
            const float position = span != 0.0f ? std::clamp((v - range.x) / span, 0.0f, 1.0f) : 0.0f;
            if (slider->Value() != position) slider->SetValueWithoutNotify(position);
        }
        SetLabel(currentText.Get(), Text(current));
    }
    Agent::Tick();
}

}  // namespace VantorTools::Talvex

ENGINE_REGISTER(VantorTools::Talvex::SliderAgent) {
    using S = VantorTools::Talvex::SliderAgent;
    type.Base<VantorTools::Talvex::Agent>();
    type.Field("currentText", &S::currentText);
    type.Field("minText", &S::minText);
    type.Field("maxText", &S::maxText);
    type.Field("slider", &S::slider);
    type.Field("range", &S::range);
}
