#pragma once
// A course made as a template object. The main scene's sequence plays these until the levels come as
// scenes of their own.
#include "VantorTools/LevelManager/Levels/Templates/TemplateLevel.h"

namespace Quarro {

class TemplateCourse final : public VantorTools::LevelManager::TemplateLevel {};

}  // namespace Quarro
