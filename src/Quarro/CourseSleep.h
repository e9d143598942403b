#pragma once
// What stands on the course sleeps while the runner and the camera are far from it (Engine::SleepBand): a
// standing enemy's look-ahead, shot and kill sound, and the level labels of enemies and loose items. None of
// them does anything that matters that far away: the look-ahead reaches a few units, a shooter fires from at
// most 22 units ahead of the runner, and a label shows only within 28 units of the camera, 8 units behind the
// runner. So they wake 60 units ahead of the runner and sleep 60 units behind it.
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"

namespace Quarro::CourseSleep {

inline constexpr float Ahead = 60.0f;
inline constexpr float Behind = 60.0f;

// The per-frame work of an object that stands on the course, and of its labels, joins the band. Nothing in
// the game moves an enemy along the course; code that does joins it again where it now stands.
void Join(Engine::SceneObject& standing);
// What keeps the course near it awake: the runner and the camera that follows it.
void Watch(Engine::Transform& transform);

}  // namespace Quarro::CourseSleep
