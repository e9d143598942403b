#pragma once
// The level component of a level that is a scene of its own; the scene's content carries exactly one
// concrete subclass of it.
#include "VantorTools/LevelManager/Levels/Level.h"

namespace VantorTools::LevelManager {

class SceneLevel : public Level {
protected:
    SceneLevel() = default;
};

}  // namespace VantorTools::LevelManager
