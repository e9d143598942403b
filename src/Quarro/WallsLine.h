#pragma once
// A finish through a line of walls: the runner keeps running and smashes through them; when the line's
// animator has played its finish state, the end also plays the player's final animation.
#include "Quarro/FinishLine.h"

namespace Quarro {

class WallsLine : public FinishLine {
public:
    void PlayEndAnimation() override;
};

}  // namespace Quarro
