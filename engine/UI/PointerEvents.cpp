/*
 * Registers the component with no fields, so its listeners are not reflected.
 */
#include "engine/UI/PointerEvents.h"

#include "engine/Reflection/Registration.h"

ENGINE_REGISTER(Engine::PointerEvents) {}
