#include "VantorTools/Core/DesignPatterns/SingletonDataAsset.h"

#include <vector>

#include "engine/Core/RuntimeInitialize.h"

namespace VantorTools::Core::DesignPatterns {

namespace {

std::vector<void (*)()>& Table() {
    // process-wide: filled during static initialisation, as the classes register
    static std::vector<void (*)()> table;
    return table;
}

// Settings assets come first: the auto-initialised singletons may read them when they are created.
[[maybe_unused]] const bool g_hooked = Engine::RuntimeInitialize::Register(Engine::InitializePhase::BeforeSceneLoad, -1,
                                                                           &SingletonDataAssetBase::OnBeforeSceneLoad);

}  // namespace

bool SingletonDataAssetBase::RegisterClass(LoadResource load) {
    Table().push_back(load);
    return true;
}

void SingletonDataAssetBase::OnBeforeSceneLoad() {
    for (LoadResource load : Table()) load();
}

}  // namespace VantorTools::Core::DesignPatterns
