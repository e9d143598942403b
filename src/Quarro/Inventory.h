#pragma once
// Equipment slots and the level they add up to. What the level flow needs of it so far: the class-wide
// display scale.
#include "engine/Core/Component.h"

namespace Quarro {

class Inventory : public Engine::Component {
public:
    // Displayed levels are multiplied by it; the game manager sets it at each level load to the number of
    // completed loops of the level sequence plus one.
    static inline int FakeIncreaseLevelScale = 1;
};

}  // namespace Quarro
