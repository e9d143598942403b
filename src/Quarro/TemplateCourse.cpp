/*
 * Registers the course type together with its template level base.
 */
#include "Quarro/TemplateCourse.h"

#include "engine/Reflection/Registration.h"

ENGINE_REGISTER(Quarro::TemplateCourse) { type.Base<VantorTools::LevelManager::TemplateLevel>(); }
