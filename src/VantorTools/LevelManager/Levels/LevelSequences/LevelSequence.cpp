#include "VantorTools/LevelManager/Levels/LevelSequences/LevelSequence.h"

#include "engine/Reflection/Registration.h"

ENGINE_REGISTER(VantorTools::LevelManager::LevelSequence) {}
