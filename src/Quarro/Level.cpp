#include "Quarro/Level.h"

#include "engine/Reflection/Registration.h"

ENGINE_REGISTER(Quarro::Level) { type.Base<VantorTools::LevelManager::Level>(); }
