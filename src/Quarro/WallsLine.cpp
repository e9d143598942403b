#include "Quarro/WallsLine.h"

#include "engine/Reflection/Registration.h"

namespace Quarro {

void WallsLine::PlayEndAnimation() {
    FinishLine::PlayEndAnimation();
    if (Quarro::Player* player = Player()) player->PlayEndFinish();
}

}  // namespace Quarro

ENGINE_REGISTER(Quarro::WallsLine) { type.Base<Quarro::FinishLine>(); }
