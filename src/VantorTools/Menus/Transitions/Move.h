#pragma once
// Moves the body from one place to another, given in body sizes, over real time.
#include "VantorTools/Menus/Transitions/FromToTransition.h"
#include "engine/Math/Vector.h"
#include "engine/Reflection/Reflectable.h"

namespace VantorTools::Menus::Transitions {

class Move : public FromToTransition<Engine::Vector2> {
    ENGINE_REFLECTABLE();

public:
    void SetPositions(Engine::Vector2 from, Engine::Vector2 to) { SetEnds(from, to); }

protected:
    std::vector<Channel> Channels(const Body& body) const override;
};

}  // namespace VantorTools::Menus::Transitions
