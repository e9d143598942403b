/*
 * Calls "SetColor" on the display by name through the type registry; a null display is skipped,
 * and a failed call is logged as a warning and otherwise ignored.
 */
#include "Quarro/DisplayColor.h"

#include <string>

#include "engine/Core/Log.h"
#include "engine/Reflection/TypeRegistry.h"

namespace Quarro {

void DisplayColor::Set(Engine::Component* display, bool danger) {
    if (!display) return;
    std::string error;
    if (!Engine::TypeRegistry::Instance().Invoke(*display, "SetColor", {Engine::Json(danger)}, nullptr, &error)) {
        Engine::Log::Warning("DisplayLvl: " + error);
    }
}

}  // namespace Quarro
