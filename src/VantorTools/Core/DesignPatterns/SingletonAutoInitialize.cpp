/*
 * Collects one add function per class during static initialisation, then walks that table before
 * the first scene loads and gives each class its own persistent scene object.
 */
#include "VantorTools/Core/DesignPatterns/SingletonAutoInitialize.h"

#include <vector>

#include "VantorTools/Core/Helpers/TypeName.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/RuntimeInitialize.h"

namespace VantorTools::Core::DesignPatterns {

namespace {

struct Entry {
    const std::type_info* type;
    Engine::Component& (*add)(Engine::SceneObject&);
};

// The function-local static is built on first use, so a class can register from another source
// file whatever the initialisation order.
std::vector<Entry>& Table() {
    // process-wide: filled during static initialisation, as the classes register
    static std::vector<Entry> table;
    return table;
}

[[maybe_unused]] const bool g_hooked = Engine::RuntimeInitialize::Register(
    Engine::InitializePhase::BeforeSceneLoad, 0, &SingletonAutoInitializeBase::OnBeforeSceneLoad);

}  // namespace

bool SingletonAutoInitializeBase::RegisterClass(const std::type_info& type, AddComponentTo add) {
    Table().push_back({&type, add});
    return true;
}

void SingletonAutoInitializeBase::OnBeforeSceneLoad() {
    Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull();
    if (!runtime) return;
    for (const Entry& entry : Table()) {
        Engine::SceneObject& host = runtime->CreateObject(Helpers::TypeName::Of(*entry.type));
        // Classes from different source files join in no fixed order, so one must not rely on
        // another's instance here.
        entry.add(host);
        runtime->DontDestroyOnLoad(host);
    }
}

}  // namespace VantorTools::Core::DesignPatterns
