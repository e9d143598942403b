/*
 * Empties the hub at each runtime start, so event pointers must be fetched again through
 * EventBus::Get in every runtime.
 */
#include "VantorTools/Core/DesignPatterns/EventBus.h"

#include "engine/Core/RuntimeInitialize.h"

namespace VantorTools::Core::DesignPatterns {

namespace {
[[maybe_unused]] const bool g_hubResetsWithEachRuntime = Engine::RuntimeInitialize::Register(
    Engine::InitializePhase::RuntimeStart, 0, [] { EventBus::Hub() = EventBusHub(); });
}  // namespace

}  // namespace VantorTools::Core::DesignPatterns
