/*
 * Edits a vector through one number input per component. Load spreads the current value over the
 * inputs and subscribes to them; an edit in one of them runs Compile, which gathers the components
 * and passes the whole vector to Edit.
 */
#include "VantorTools/Talvex/VectorAgent.h"

#include "engine/Reflection/Registration.h"

namespace VantorTools::Talvex {

void VectorAgent::Clear() {
    for (const auto& input : inputs) {
        if (input) input->Owner().SetActive(false);
    }
    x = y = z = 0.0f;
}

void VectorAgent::Load() {
    // Hides all the inputs first, so a 2-vector leaves the third hidden, and a value that is not
    // an array of 2 or 3 shows none.
    Clear();
    Agent::Load();
    const Engine::Json current = Value();
    if (!current.is_array() || (current.size() != 2 && current.size() != 3)) return;
    count = static_cast<int>(current.size());
    float parts[3] = {0.0f, 0.0f, 0.0f};
    for (int i = 0; i < count; ++i) {
        parts[i] =
            current[static_cast<std::size_t>(i)].is_number() ? current[static_cast<std::size_t>(i)].get<float>() : 0.0f;
        if (i >= static_cast<int>(inputs.size()) || !inputs[static_cast<std::size_t>(i)]) continue;
        InputFieldAgent& input = *inputs[static_cast<std::size_t>(i)];
        input.Owner().SetActive(true);
        input.value = static_cast<double>(parts[i]);
        if (input.input) input.input->SetTextWithoutNotify(Text(input.value));
        // Cleared before adding, so loading again does not make one edit run Compile twice.
        input.onEdit.Clear();
        input.onEdit.Add([this] { Compile(); }, this);
        input.linked = true;
        input.manager = manager;
        input.Load();
    }
    x = parts[0];
    y = parts[1];
    z = parts[2];
}

void VectorAgent::Compile() {
    // An input that is missing or holds no number keeps the component's last value. With (1, 2)
    // loaded and the second input set to 5, Edit receives [1, 5].
    auto part = [this](std::size_t i, float fallback) {
        if (i >= inputs.size() || !inputs[i]) return fallback;
        const Engine::Json& v = inputs[i]->value;
        return v.is_number() ? v.get<float>() : fallback;
    };
    x = part(0, x);
    y = part(1, y);
    // A hidden third input may still hold a number from an earlier 3-vector, so it is not read.
    if (inputs.size() > 2 && inputs[2] && inputs[2]->Owner().ActiveSelf()) z = part(2, z);
    if (count == 2) Edit(Engine::Json::array({static_cast<double>(x), static_cast<double>(y)}));
    else if (count == 3)
        Edit(Engine::Json::array({static_cast<double>(x), static_cast<double>(y), static_cast<double>(z)}));
}

}  // namespace VantorTools::Talvex

ENGINE_REGISTER(VantorTools::Talvex::VectorAgent) {
    using V = VantorTools::Talvex::VectorAgent;
    type.Base<VantorTools::Talvex::Agent>();
    type.Field("inputs", &V::inputs);
}
