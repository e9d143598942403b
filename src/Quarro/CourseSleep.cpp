/*
 * Enrols the per-frame components of a standing object in the current runtime's sleep band, and
 * tells the band which transforms to watch. Join and Watch both reach the band through Band.
 */
#include "Quarro/CourseSleep.h"

#include "Quarro/DisplayLvl.h"
#include "Quarro/Enemy.h"
#include "Quarro/EnemyShooter.h"
#include "Quarro/LookAtMainCamera.h"
#include "Quarro/Sound/EnemySounds.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SleepBand.h"

namespace Quarro::CourseSleep {

namespace {

Engine::SleepBand& Band() {
    Engine::SleepBand& band = Engine::Runtime::Current().Service<Engine::SleepBand>();
    // Set on each fetch, so the reach holds whichever of Join or Watch comes first.
    band.SetReach(Ahead, Behind);
    return band;
}

template <typename T>
void JoinAll(Engine::SleepBand& band, const Engine::SceneObject& standing) {
    for (T* component : standing.GetComponentsInChildren<T>(true)) band.Add(*component);
}

}  // namespace

void Join(Engine::SceneObject& standing) {
    Engine::SleepBand& band = Band();
    JoinAll<::Enemy>(band, standing);
    JoinAll<EnemyShooter>(band, standing);
    JoinAll<Sound::EnemySounds>(band, standing);
    JoinAll<DisplayLvl>(band, standing);
    JoinAll<LookAtMainCamera>(band, standing);
}

void Watch(Engine::Transform& transform) { Band().Watch(transform); }

}  // namespace Quarro::CourseSleep
