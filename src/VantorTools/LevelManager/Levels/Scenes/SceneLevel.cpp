/*
 * Registers the scene level component with Level as its base.
 */
#include "VantorTools/LevelManager/Levels/Scenes/SceneLevel.h"

#include "engine/Reflection/Registration.h"

ENGINE_REGISTER(VantorTools::LevelManager::SceneLevel) { type.Base<VantorTools::LevelManager::Level>(); }
