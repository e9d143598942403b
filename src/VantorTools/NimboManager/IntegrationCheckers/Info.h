#pragma once
// An information line of the integration checker: "Title:" and its value, cloned from a hidden template.
#include <string>
#include <vector>

#include "VantorTools/Core/DesignPatterns/Prototype.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/UI/Label.h"

namespace VantorTools::NimboManager::IntegrationCheckers {

class Info final : public Core::DesignPatterns::Prototype<Info> {
    ENGINE_REFLECTABLE();

public:
    Engine::Ref<Engine::Label> titleText;
    Engine::Ref<Engine::Label> valueText;

    // Every line cloned, from any template; each runtime starts with none.
    static inline std::vector<Engine::Ref<Info>> infos;

    Info* AddInfo(const std::string& title, const std::string& value);
    void UncloneAll();

protected:
    void OnClone() override {}
    void OnUnclone() override {}
};

}  // namespace VantorTools::NimboManager::IntegrationCheckers
