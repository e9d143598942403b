/*
 * Makes title lines by cloning the template it is called on. That template keeps the list of
 * clones, so one later call can hand them all back.
 */
#include "VantorTools/NimboManager/IntegrationCheckers/Title.h"

#include "engine/Core/Transform.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::NimboManager::IntegrationCheckers {

// Returns null and records nothing when no clone comes back. The new line moves behind its
// siblings, so lines added in turn show in call order.
Title* Title::AddTitle(const std::string& title) {
    Title* line = Clone();
    if (!line) return nullptr;
    titles.emplace_back(line);
    if (Engine::Label* label = line->titleText.Get()) label->SetText("-- " + title + " --");
    line->GetTransform().SetAsLastSibling();
    return line;
}

void Title::UncloneAll() {
    for (const auto& line : titles) {
        if (Title* title = line.Get()) title->Unclone();
    }
    // Emptied so that a second call does not unclone the same lines again.
    titles.clear();
}

}  // namespace VantorTools::NimboManager::IntegrationCheckers

ENGINE_REGISTER(VantorTools::NimboManager::IntegrationCheckers::Title) {
    type.Field("titleText", &VantorTools::NimboManager::IntegrationCheckers::Title::titleText);
}
