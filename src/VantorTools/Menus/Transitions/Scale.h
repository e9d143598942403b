#pragma once
// Scales the body's transform from one local scale to another over real time.
#include "VantorTools/Menus/Transitions/FromToTransition.h"
#include "engine/Math/Vector.h"
#include "engine/Reflection/Reflectable.h"

namespace VantorTools::Menus::Transitions {

class Scale : public FromToTransition<Engine::Vector3> {
    ENGINE_REFLECTABLE();

public:
    void SetScales(Engine::Vector3 from, Engine::Vector3 to) { SetEnds(from, to); }

protected:
    std::vector<Channel> Channels(const Body& body) const override;
};

}  // namespace VantorTools::Menus::Transitions
