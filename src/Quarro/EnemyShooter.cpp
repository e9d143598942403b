/*
 * Fires led shots at the main inventory's player. Each Update runs the cooldown down, samples the
 * player's position to estimate its velocity and, once the cooldown is over and InRange agrees,
 * passes InterceptPoint's answer to Fire. Fire instantiates the projectile prefab, places and aims
 * it, and hands it the shooter's enemy and speed. With no living enemy or no player, Update stops
 * after the cooldown.
 */
#include "Quarro/EnemyShooter.h"

#include <algorithm>
#include <cmath>

#include "Quarro/Enemy.h"
#include "Quarro/EnemyModelController.h"
#include "Quarro/EnemyProjectile.h"
#include "Quarro/Inventory.h"
#include "Quarro/Player.h"
#include "engine/Assets/SceneFile.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Time.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/Registration.h"

namespace Quarro {

namespace {

// Where a shot of `speed` from `muzzle` meets a target at `target` moving at `velocity`, on the ground plane;
// the target itself when the shot cannot catch it.
Engine::Vector3 InterceptPoint(const Engine::Vector3& muzzle, const Engine::Vector3& target,
                               const Engine::Vector3& velocity, float speed) {
    const Engine::Vector3 d(target.x - muzzle.x, 0.0f, target.z - muzzle.z);
    const Engine::Vector3 v(velocity.x, 0.0f, velocity.z);
    // Solves |d + v*t| = speed*t, squared into a*t^2 + b*t + c = 0. With d.x = -12, v.x = 2 and
    // speed 10, a = -96, b = -48 and c = 144, so the roots are 1 and -1.5: the target is met after
    // 1 s, 2 units from where it was.
    const float a = glm::dot(v, v) - speed * speed;
    const float b = 2.0f * glm::dot(d, v);
    const float c = glm::dot(d, d);
    float t = -1.0f;
    // At equal speeds the square term vanishes and dividing by 2a would blow up, so the linear
    // equation b*t + c = 0 is solved instead.
    if (std::abs(a) < 1e-6f) {
        if (std::abs(b) > 1e-6f) t = -c / b;
    } else {
        const float disc = b * b - 4.0f * a * c;
        if (disc >= 0.0f) {
            const float root = std::sqrt(disc);
            const float t1 = (-b - root) / (2.0f * a);
            const float t2 = (-b + root) / (2.0f * a);
            // Takes the earliest meeting still ahead in time: the smaller root if positive, else
            // the larger, which the check below drops when it is not positive either.
            t = std::min(t1, t2) > 0.0f ? std::min(t1, t2) : std::max(t1, t2);
        }
    }
    if (t <= 0.0f) return {target.x, muzzle.y, target.z};
    return {target.x + v.x * t, muzzle.y, target.z + v.z * t};
}

}  // namespace

void EnemyShooter::Start() {
    if (!m_enemy) m_enemy = Owner().GetComponent<Enemy>();
    if (!m_enemy) Engine::Log::Error("[EnemyShooter] " + Owner().Name() + " is on no enemy: it will not shoot");
    if (!m_projectile) Engine::Log::Error("[EnemyShooter] " + Owner().Name() + " has no projectile to fire");
}

Player* EnemyShooter::Target() {
    if (Player* player = m_target.Get()) return player;
    // The main inventory is the player's.
    Inventory* main = Inventory::Main();
    Player* player = main ? main->Owner().GetComponent<Player>() : nullptr;
    m_target = player;
    return player;
}

Engine::Vector3 EnemyShooter::MuzzlePosition() const {
    if (const Engine::Transform* muzzle = m_muzzle.Get()) return muzzle->Position();
    return GetTransform().Position() + Engine::Vector3(0.0f, 1.0f, 0.0f);
}

bool EnemyShooter::InRange(Player& player) const {
    if (!player.IsMoving()) return false;
    // A dead player's body no longer collides.
    if (const Engine::Collider* body = player.Collider(); body && !body->IsEnabled()) return false;
    // Only the distance along x counts. With the default limits and a shooter at x = 50, a player
    // at 30 is in range (20) and one at 47 is not (3).
    const float ahead = GetTransform().Position().x - player.Position().x;
    return ahead > m_minRange && ahead <= m_range;
}

void EnemyShooter::Update() {
    const float dt = Engine::Time::DeltaTime();
    m_cooldown = std::max(0.0f, m_cooldown - dt);
    const Enemy* enemy = m_enemy.Get();
    Player* player = enemy && enemy->IsAlive() ? Target() : nullptr;
    if (!player) return;
    // The runner's pace, so that a shot meets a runner who keeps its course: steering is the way out.
    const Engine::Vector3 at = player->Position();
    // The first sample has no predecessor and gives zero velocity, as does a frame of zero length,
    // which would otherwise divide by zero; the shot then aims at the player's present place.
    const Engine::Vector3 velocity = m_hasLastTarget && dt > 0.0f ? (at - m_lastTarget) / dt : Engine::Vector3(0.0f);
    // Stored before the cooldown and range check can return, so the next velocity spans one frame
    // and not the whole wait between shots.
    m_lastTarget = at;
    m_hasLastTarget = true;
    if (m_cooldown > 0.0f || !InRange(*player)) return;
    m_cooldown = m_fireInterval;
    Fire(InterceptPoint(MuzzlePosition(), at, velocity, m_projectileSpeed));
}

EnemyProjectile* EnemyShooter::Fire(const Engine::Vector3& target) {
    const Engine::Prefab* prefab = m_projectile.Get();
    if (!prefab) return nullptr;
    const Engine::Vector3 muzzle = MuzzlePosition();
    Engine::Vector3 direction = target - muzzle;
    // A target on the muzzle leaves no direction, and normalizing a zero vector would give NaN.
    if (glm::length(direction) < 1e-4f) direction = GetTransform().Forward();
    // Shots belong to their shooter's object, so they go with its level.
    Engine::SceneObject* shot = Engine::Instantiate(*prefab, &GetTransform());
    if (!shot) return nullptr;
    EnemyProjectile* projectile = shot->GetComponent<EnemyProjectile>();
    if (!projectile) {
        Engine::Log::Error("[EnemyShooter] the projectile of " + Owner().Name() + " has no EnemyProjectile");
        Engine::Destroy(*shot);
        return nullptr;
    }
    shot->GetTransform().SetPosition(muzzle);
    shot->GetTransform().SetForward(glm::normalize(direction));
    projectile->SetFiringEnemy(m_enemy.Get());
    projectile->SetSpeed(m_projectileSpeed);
    if (EnemyModelController* visual = m_visual.Get()) visual->Attack();
    return projectile;
}

}  // namespace Quarro

ENGINE_REGISTER(Quarro::EnemyShooter) {
    using S = Quarro::EnemyShooter;
    type.Field("m_enemy", &S::m_enemy);
    type.Field("m_visual", &S::m_visual);
    type.Field("m_projectile", &S::m_projectile);
    type.Field("m_muzzle", &S::m_muzzle);
    type.Field("m_range", &S::m_range);
    type.Field("m_minRange", &S::m_minRange);
    type.Field("m_fireInterval", &S::m_fireInterval);
    type.Field("m_projectileSpeed", &S::m_projectileSpeed);
}
