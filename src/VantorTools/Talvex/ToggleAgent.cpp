#include "VantorTools/Talvex/ToggleAgent.h"

#include "engine/Reflection/Registration.h"

namespace VantorTools::Talvex {

void ToggleAgent::Load() {
    Agent::Load();
    if (!niceToggle) return;
    // A parameter editor has no field: it shows the value it was given rather than false.
    const Engine::Json current = Value();
    niceToggle->Initialize(current.is_boolean() && current.get<bool>());
    niceToggle->pressed.Clear();
    niceToggle->pressed.Add([this](bool on) { Edit(on); }, this);
}

}  // namespace VantorTools::Talvex

ENGINE_REGISTER(VantorTools::Talvex::ToggleAgent) {
    using T = VantorTools::Talvex::ToggleAgent;
    type.Base<VantorTools::Talvex::Agent>();
    type.Field("back", &T::back);
    type.Field("niceToggle", &T::niceToggle);
}
