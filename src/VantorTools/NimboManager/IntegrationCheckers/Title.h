#pragma once
// A title line of the integration checker: "-- NAME --", cloned from a hidden template.
#include <string>
#include <vector>

#include "VantorTools/Core/DesignPatterns/Prototype.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/UI/Label.h"

namespace VantorTools::NimboManager::IntegrationCheckers {

class Title final : public Core::DesignPatterns::Prototype<Title> {
    ENGINE_REFLECTABLE();

public:
    Engine::Ref<Engine::Label> titleText;

    Title* AddTitle(const std::string& title);
    void UncloneAll();
    const std::vector<Engine::Ref<Title>>& Titles() const { return titles; }

protected:
    void OnClone() override {}
    void OnUnclone() override {}

private:
    std::vector<Engine::Ref<Title>> titles;
};

}  // namespace VantorTools::NimboManager::IntegrationCheckers
