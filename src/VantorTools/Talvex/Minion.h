#pragma once
// The panel's group of one component's agents: a title, its method agents, then a grid of field agents.
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/UI/GridLayoutGroup.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"

namespace VantorTools::Talvex {

class Agent;
class TalvexGUI;

class Minion final : public Engine::Component {
    ENGINE_REFLECTABLE();

public:
    Engine::Ref<TalvexGUI> manager;
    Engine::Ref<Engine::Label> title;
    Engine::Ref<Engine::RectTransform> self;
    Engine::Ref<Engine::RectTransform> fieldHolder;
    Engine::Ref<Engine::GridLayoutGroup> fieldLayout;
    std::vector<Engine::Ref<Agent>> agents;
};

}  // namespace VantorTools::Talvex
