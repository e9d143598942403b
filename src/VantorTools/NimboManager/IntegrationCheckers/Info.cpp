/*
 * Clones a template into text lines and records each clone in one static list, which UncloneAll
 * walks to take them back. Since templates share that list, clearing through one removes the lines
 * of all.
 */
#include "VantorTools/NimboManager/IntegrationCheckers/Info.h"

#include "engine/Core/RuntimeInitialize.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::NimboManager::IntegrationCheckers {

namespace {
[[maybe_unused]] const bool g_infosResetWithEachRuntime =
    Engine::RuntimeInitialize::Register(Engine::InitializePhase::RuntimeStart, 0, [] { Info::infos.clear(); });
}  // namespace

Info* Info::AddInfo(const std::string& title, const std::string& value) {
    Info* line = Clone();
    if (!line) return nullptr;
    infos.emplace_back(line);
    // An empty title stays empty instead of showing a lone colon.
    if (Engine::Label* label = line->titleText.Get()) label->SetText(title.empty() ? title : title + ":");
    if (Engine::Label* label = line->valueText.Get()) label->SetText(value);
    // Moving each new line to the end keeps them in the order they were added.
    line->GetTransform().SetAsLastSibling();
    return line;
}

void Info::UncloneAll() {
    for (const auto& line : infos) {
        // Lines already gone are skipped.
        if (Info* info = line.Get()) info->Unclone();
    }
    infos.clear();
}

}  // namespace VantorTools::NimboManager::IntegrationCheckers

ENGINE_REGISTER(VantorTools::NimboManager::IntegrationCheckers::Info) {
    using I = VantorTools::NimboManager::IntegrationCheckers::Info;
    type.Field("titleText", &I::titleText);
    type.Field("valueText", &I::valueText);
}
