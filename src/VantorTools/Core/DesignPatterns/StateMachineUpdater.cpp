/*
 * Registers the updater's type, which instantiates its constructor and start-up entry.
 */
#include "VantorTools/Core/DesignPatterns/StateMachineUpdater.h"

#include "engine/Reflection/Registration.h"

ENGINE_REGISTER(VantorTools::Core::DesignPatterns::StateMachineUpdater) {}
