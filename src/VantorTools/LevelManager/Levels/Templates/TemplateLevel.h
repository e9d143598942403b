#pragma once
// The level component at the root of a template object; the template's root carries a concrete subclass.
#include "VantorTools/LevelManager/Levels/Level.h"

namespace VantorTools::LevelManager {

class TemplateLevel : public Level {
protected:
    TemplateLevel() = default;
};

}  // namespace VantorTools::LevelManager
