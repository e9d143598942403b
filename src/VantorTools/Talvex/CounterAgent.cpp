/*
 * Steps a number up or down by a fixed amount. A click reads the current value, adds the signed
 * step and sends the result through Agent's Edit, whose listener refreshes the label; while a
 * target is valid, each tick refreshes it too, so changes made elsewhere also show.
 */
#include "VantorTools/Talvex/CounterAgent.h"

#include <cmath>

#include "engine/Reflection/Registration.h"
#include "engine/Text/StringFormat.h"

namespace VantorTools::Talvex {

void CounterAgent::Load(float stepValue) {
    Agent::Load();
    step = stepValue;
    const std::string text = Engine::StringFormat::FloatText(step);
    if (backwardText) backwardText->SetText("-" + text);
    if (forwardText) forwardText->SetText("+" + text);
    // Load may run again, so old listeners go first; otherwise one click would move by two steps.
    // This also drops listeners others added to onEdit, so they have to be added after Load.
    onEdit.Clear();
    onEdit.Add([this] { SetLabel(currentText.Get(), Text(Value())); }, this);
    for (Engine::Button* button : {backwardButton.Get(), forwardButton.Get()}) {
        if (button) button->OnClick().RemoveAllListeners();
    }
    if (backwardButton) backwardButton->OnClick().AddListener([this] { Move(-step); }, this);
    if (forwardButton) forwardButton->OnClick().AddListener([this] { Move(step); }, this);
}

// The JSON type of the value decides the arithmetic. A float of 1.5 with step 0.25 becomes 1.75;
// an int of 5 with step 2.5 becomes 7, as the step is rounded to the even 2. Other types are left
// alone.
void CounterAgent::Move(float delta) {
    const Engine::Json current = Value();
    if (current.is_number_float()) {
        Edit(static_cast<double>(current.get<float>() + delta));
    } else if (current.is_number_integer()) {
        Edit(current.get<long long>() + static_cast<long long>(std::nearbyint(delta)));
    }
}

void CounterAgent::Tick() {
    // Runs before the base tick, which may destroy this agent.
    if (Valid()) SetLabel(currentText.Get(), Text(Value()));
    Agent::Tick();
}

}  // namespace VantorTools::Talvex

ENGINE_REGISTER(VantorTools::Talvex::CounterAgent) {
    using C = VantorTools::Talvex::CounterAgent;
    type.Base<VantorTools::Talvex::Agent>();
    type.Field("backwardButton", &C::backwardButton);
    type.Field("forwardButton", &C::forwardButton);
    type.Field("backwardText", &C::backwardText);
    type.Field("forwardText", &C::forwardText);
    type.Field("currentText", &C::currentText);
    type.Field("step", &C::step);
}
