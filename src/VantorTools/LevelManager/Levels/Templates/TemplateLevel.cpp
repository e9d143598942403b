/*
 * Registers the template level with Level as its reflected base.
 */
#include "VantorTools/LevelManager/Levels/Templates/TemplateLevel.h"

#include "engine/Reflection/Registration.h"

ENGINE_REGISTER(VantorTools::LevelManager::TemplateLevel) { type.Base<VantorTools::LevelManager::Level>(); }
