/*
 * Initialises a game level once it has been created, ignores other kinds of level, and registers
 * the music name for reflection.
 */
#include "Quarro/LevelData.h"

#include "Quarro/Level.h"
#include "engine/Reflection/Registration.h"

namespace Quarro {

void LevelData::OnLevelCreated(VantorTools::LevelManager::Level* level) {
    if (auto* gameLevel = dynamic_cast<Quarro::Level*>(level)) gameLevel->Init();
}

}  // namespace Quarro

ENGINE_REGISTER(Quarro::LevelData) {
    type.Base<VantorTools::LevelManager::SceneLevelData>();
    type.Field("m_music", &Quarro::LevelData::m_music);
}
