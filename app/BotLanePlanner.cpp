/*
 * Picks the lateral line to steer to by dynamic programming over what lies ahead. TargetLateral
 * refreshes cached scene references, turns those in view into sightings sorted along x, and for
 * each sighting and lane keeps the best-scoring path that can reach it; the winning path is traced
 * back to its first lane. Meet holds the scoring rules and changes only the path state passed to
 * it. Gather must run before Look, and Look before the lanes are laid out, because Look also sets
 * the covers and the lane limit. Lapses are drawn once per object and kept until NewRun.
 */
#include "BotLanePlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Quarro/Chunk.h"
#include "Quarro/DamageZone.h"
#include "Quarro/Enemy.h"
#include "Quarro/EnemyProjectile.h"
#include "Quarro/JumpZone.h"
#include "Quarro/LootItem.h"
#include "Quarro/Player.h"
#include "Quarro/SneakZone.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"

namespace Quarro::App {

namespace {

constexpr std::uint64_t kGatherEvery = 10;  // frames
constexpr float kLaneStep = 0.25f;
constexpr float kEdgeMargin = 0.8f;  // the walkable mesh stops short of the course's sides
constexpr float kFightReach = 2.0f;  // from the runner's root to an enemy's body, at size 1
constexpr float kFightMargin = 0.35f;
constexpr float kPickupMargin = 0.15f;
constexpr float kHazardMargin = 0.3f;
constexpr float kSidewaysPerForward = 2.0f;  // how far the bot trusts itself to swerve per unit run
constexpr float kAttackLock = 9.0f;          // course run while an attack plays out and the runner cannot steer
constexpr float kGrace = 15.0f;              // course run during the grace period after damage

constexpr float kItemValue = 10.0f;  // per level gained
constexpr float kKillValue = 3.0f;
constexpr float kDropValue = 3.0f;  // per level of what a beaten enemy drops
// One hit weighs as much as fifteen item levels picked up close by.
constexpr float kDamageCost = 150.0f;
constexpr float kDeathCost = 1000.0f;
constexpr float kMoveCost = 0.4f;     // per unit sideways
constexpr float kCentreCost = 0.05f;  // per unit off the middle, to keep away from the sides

// Carelessness: a base chance, growing with every win in a row up to a ceiling.
constexpr float kBaseCarelessness = 0.1f;
constexpr float kCarelessnessPerWin = 0.25f;
constexpr float kMaxCarelessness = 0.9f;
constexpr float kLateShare = 0.7f;           // of the lapses; the others are overconfidence
constexpr float kInattentionFrames = 45.0f;  // one drift of attention per this many frames, at carelessness 1
constexpr int kInattentionMin = 30;          // frames
constexpr int kInattentionMax = 90;

// ELootType values index PathState::slots directly, so they must stay within 0 to 2.
std::size_t SlotIndex(Quarro::Inventory::ELootType type) { return static_cast<std::size_t>(type); }

// The lateral extent of what a collider covers; around `fallback` when it is switched off.
void Extent(const Engine::Collider* collider, const Engine::Vector3& fallback, float halfWidth, float& zMin,
            float& zMax) {
    if (collider && collider->IsActiveAndEnabled()) {
        Engine::Vector3 min, max;
        collider->GetBounds(min, max);
        zMin = min.z;
        zMax = max.z;
        return;
    }
    zMin = fallback.z - halfWidth;
    zMax = fallback.z + halfWidth;
}

template <typename T>
void Collect(std::vector<Engine::Ref<T>>& into) {
    into.clear();
    for (T* found : Engine::FindObjectsOfType<T>()) into.emplace_back(found);
}

}  // namespace

void BotLanePlanner::NewRun(int wonInARow) {
    m_impressions.clear();
    m_course = Course{};
    m_inattentiveUntil = 0;
    // Gives 0.1 after no win, 0.6 after two and 0.9, the ceiling, from four on.
    m_carelessness = std::min(kMaxCarelessness,
                              kBaseCarelessness + kCarelessnessPerWin * static_cast<float>(std::max(0, wonInARow)));
}

const BotLanePlanner::Impression& BotLanePlanner::ImpressionOf(std::uint64_t id) {
    // The draw is made once per object and kept; drawn anew on each frame, a lapse would not last
    // from one frame to the next.
    const auto found = m_impressions.find(id);
    if (found != m_impressions.end()) return found->second;
    Impression impression;
    std::uniform_real_distribution<float> chance(0.0f, 1.0f);
    // At carelessness 0.6, about 0.42 of the objects are noticed late, only 0.5 to 2 units ahead,
    // and 0.18 are misjudged.
    if (chance(m_random) < m_carelessness) {
        if (chance(m_random) < kLateShare) {
            impression.noticeDistance = std::uniform_real_distribution<float>(0.5f, 2.0f)(m_random);
        } else {
            impression.overconfident = true;
            impression.overrated = std::uniform_int_distribution<int>(1, 2)(m_random);
        }
    }
    return m_impressions.emplace(id, impression).first->second;
}

bool BotLanePlanner::Inattentive(std::uint64_t frame, float lateral) {
    if (frame < m_inattentiveUntil) return true;
    // At carelessness 0.9 the chance is 0.9 / 45, or 0.02 per call, so a drift begins after about
    // 50 attentive frames on average.
    if (std::uniform_real_distribution<float>(0.0f, 1.0f)(m_random) >= m_carelessness / kInattentionFrames)
        return false;
    m_inattentiveUntil = frame + static_cast<std::uint64_t>(
                                     std::uniform_int_distribution<int>(kInattentionMin, kInattentionMax)(m_random));
    m_inattentiveLine = lateral;
    return true;
}

void BotLanePlanner::Gather(std::uint64_t frame) {
    // Gathered at frame 100, the lists serve until frame 110; something spawned in between goes
    // unseen till then.
    if (m_course.gathered && frame < m_course.frame + kGatherEvery) return;
    Collect(m_course.enemies);
    Collect(m_course.items);
    Collect(m_course.hazards);
    Collect(m_course.shots);
    Collect(m_course.ramps);
    Collect(m_course.covers);
    Collect(m_course.chunks);
    m_course.gathered = true;
    m_course.frame = frame;
}

std::vector<BotLanePlanner::Sighting> BotLanePlanner::Look(const Quarro::Player& runner) {
    const Engine::Vector3 at = runner.Position();
    std::vector<Sighting> seen = SightingsAhead(at);
    NoteCovers(at);
    NoteLaneLimit(at);
    return seen;
}

std::vector<BotLanePlanner::Sighting> BotLanePlanner::SightingsAhead(const Engine::Vector3& at) {
    std::vector<Sighting> seen;
    const auto inView = [&](const Engine::Object& object, float x) {
        const float ahead = x - at.x;
        // Objects behind the runner are dropped first, but the impression is drawn even for those
        // far beyond the horizon, so the order of objects in the lists decides which random draw
        // each one gets.
        return ahead > -0.5f && ahead <= ImpressionOf(object.InstanceId()).noticeDistance;
    };

    for (const Engine::Ref<Enemy>& ref : m_course.enemies) {
        const Enemy* enemy = ref.Get();
        if (!enemy || !enemy->IsAlive() || !enemy->Owner().ActiveInHierarchy()) continue;
        const Engine::Vector3 position = enemy->Position();
        if (!inView(*enemy, position.x)) continue;
        Sighting sighting{Kind::Enemy, position.x};
        Extent(enemy->Owner().GetComponent<Engine::Collider>(), position, 0.5f, sighting.zMin, sighting.zMax);
        sighting.lvl = enemy->Lvl();
        sighting.looksBeatable = ImpressionOf(enemy->InstanceId()).overconfident;
        seen.push_back(sighting);
    }
    for (const Engine::Ref<Quarro::LootItem>& ref : m_course.items) {
        const Quarro::LootItem* item = ref.Get();
        const Engine::Collider* pickup = item ? item->PickupCollider() : nullptr;
        // Worn items (the runner's and the enemies') have their pickup switched off.
        if (!pickup || !pickup->IsActiveAndEnabled()) continue;
        if (item->Owner().GetComponentInParent<Quarro::Inventory>()) continue;
        const Engine::Vector3 position = item->GetTransform().Position();
        if (!inView(*item, position.x)) continue;
        Sighting sighting{Kind::Item, position.x};
        Extent(pickup, position, 0.5f, sighting.zMin, sighting.zMax);
        // A level 3 item overrated by 2 is scored as level 5 in the whole plan.
        sighting.lvl = item->Lvl() + ImpressionOf(item->InstanceId()).overrated;
        sighting.type = item->Type();
        seen.push_back(sighting);
    }
    for (const Engine::Ref<Quarro::DamageZone>& ref : m_course.hazards) {
        const Quarro::DamageZone* zone = ref.Get();
        if (!zone || !zone->IsActiveAndEnabled()) continue;
        const Engine::Vector3 position = zone->GetTransform().Position();
        if (!inView(*zone, position.x)) continue;
        Sighting sighting{Kind::Hazard, position.x};
        Extent(zone->Owner().GetComponent<Engine::Collider>(), position, 4.0f, sighting.zMin, sighting.zMax);
        seen.push_back(sighting);
    }
    for (const Engine::Ref<Quarro::EnemyProjectile>& ref : m_course.shots) {
        const Quarro::EnemyProjectile* shot = ref.Get();
        if (!shot || !shot->IsActiveAndEnabled()) continue;
        const Engine::Vector3 position = shot->GetTransform().Position();
        if (!inView(*shot, position.x)) continue;
        Sighting sighting{Kind::Hazard, position.x};
        Extent(shot->Owner().GetComponent<Engine::Collider>(), position, 0.3f, sighting.zMin, sighting.zMax);
        sighting.zMin -= 0.5f;  // it is still flying
        sighting.zMax += 0.5f;
        seen.push_back(sighting);
    }
    for (const Engine::Ref<Quarro::JumpZone>& ref : m_course.ramps) {
        const Quarro::JumpZone* ramp = ref.Get();
        if (!ramp || !ramp->IsActiveAndEnabled()) continue;
        const Engine::Vector3 position = ramp->GetTransform().Position();
        if (!inView(*ramp, position.x)) continue;
        Sighting sighting{Kind::Ramp, position.x};
        Extent(ramp->Owner().GetComponent<Engine::Collider>(), position, 1.0f, sighting.zMin, sighting.zMax);
        sighting.landingX = ramp->LandingFrom(position).x;
        seen.push_back(sighting);
    }
    // TargetLateral measures the room to swerve between neighbours in this list, so it needs
    // ascending x.
    std::sort(seen.begin(), seen.end(), [](const Sighting& a, const Sighting& b) { return a.x < b.x; });
    return seen;
}

void BotLanePlanner::NoteCovers(const Engine::Vector3& at) {
    m_covers.clear();
    for (const Engine::Ref<Quarro::SneakZone>& ref : m_course.covers) {
        const Quarro::SneakZone* zone = ref.Get();
        const Engine::Collider* area = zone ? zone->Owner().GetComponent<Engine::Collider>() : nullptr;
        if (!area || !zone->IsActiveAndEnabled() || !area->IsActiveAndEnabled()) continue;
        Engine::Vector3 min, max;
        area->GetBounds(min, max);
        if (max.x < at.x - 0.5f || min.x > at.x + Horizon) continue;
        m_covers.push_back({min.x, max.x, min.z, max.z});
    }
}

void BotLanePlanner::NoteLaneLimit(const Engine::Vector3& at) {
    // The course's width where the runner is.
    m_laneLimit = 3.0f;
    for (const Engine::Ref<Quarro::Chunk>& ref : m_course.chunks) {
        const Quarro::Chunk* chunk = ref.Get();
        const Engine::Collider* ground = chunk ? chunk->Owner().GetComponent<Engine::Collider>() : nullptr;
        if (!ground || !ground->IsActiveAndEnabled()) continue;
        Engine::Vector3 min, max;
        ground->GetBounds(min, max);
        if (at.x < min.x || at.x > max.x) continue;
        // The nearer side sets the limit, since it is used on both sides of z 0: ground from -4 to
        // 3.5 gives 2.7. The floor of 0.5 leaves some lanes on very narrow ground.
        m_laneLimit = std::max(0.5f, std::min(max.z, -min.z) - kEdgeMargin);
        break;
    }
}

BotLanePlanner::PathState BotLanePlanner::StartState(const Quarro::Player& runner) const {
    PathState start;
    start.lvl = runner.Lvl();
    if (const Quarro::Inventory* inventory = Quarro::Inventory::Main()) {
        for (const auto& [type, item] : inventory->EquipedItemDico()) {
            if (const Quarro::LootItem* worn = item.Get()) start.slots[SlotIndex(type)] = worn->Lvl();
        }
    }
    const float x = runner.Position().x;
    // An attack under way counts as 2 more units in the lane, against 9 for one begun in Meet;
    // grace likewise as 4 against 15.
    if (runner.IsAttacking()) start.lockedUntil = x + 2.0f;
    if (runner.IsDamaging()) start.graceUntil = x + 4.0f;
    return start;
}

void BotLanePlanner::Meet(const Sighting& sighting, float lane, float runnerX, float fightReach,
                          PathState& state) const {
    // A jump passes over items as well as dangers, so taking a ramp can cost a pickup.
    if (sighting.x < state.airborneUntil) return;
    // Zero inside the extent, else the distance to its nearer side: for an extent of 1 to 2, lane
    // 0.5 gives 0.5.
    const float gap = std::max({0.0f, sighting.zMin - lane, lane - sighting.zMax});
    // A gain 10 units ahead counts 1 / 1.5, about two thirds. Costs are not discounted, so a
    // distant danger weighs in full.
    const float nearer =
        1.0f / (1.0f + std::max(0.0f, sighting.x - runnerX) / 20.0f);  // a sure thing now beats a far one
    const auto damage = [&] {
        if (sighting.x < state.graceUntil) return;
        // Checked before an item is lost: a hit that brings the level down to 0 is survived, the
        // next one outside the grace is not.
        if (state.lvl <= 0) {
            state.score -= kDeathCost;
            return;
        }
        state.score -= kDamageCost;
        // The first worn item, in kind order, is lost.
        for (int& slot : state.slots) {
            if (slot > 0) {
                // From level 7 with slots {0, 2, 3} the path goes on at level 5 with {0, 0, 3},
                // and may then lose a fight it would have won.
                state.lvl -= slot;
                slot = 0;
                break;
            }
        }
        state.graceUntil = sighting.x + kGrace;
    };
    switch (sighting.kind) {
        case Kind::Item: {
            // Only a line that overlaps the item by the margin is sure to pick it up.
            if (gap > m_runnerHalfWidth - kPickupMargin) return;
            int& slot = state.slots[SlotIndex(sighting.type)];
            // The item replaces what is worn in its slot, better or not. Level 2 over a worn 4
            // gains -2, which lowers both score and level and steers the plan around it.
            const int gain = sighting.lvl - slot;
            state.score += kItemValue * static_cast<float>(gain) * nearer;
            state.lvl += gain;
            slot = sighting.lvl;
            return;
        }
        case Kind::Enemy: {
            if (gap > fightReach + kFightMargin) return;
            // The fight begins at reach, not at the body: with reach 2 an enemy at x 20 is met at
            // 18, and cover counts only if that point and the lane lie inside it.
            const float meetX = sighting.x - fightReach;
            for (const Cover& cover : m_covers) {
                if (meetX >= cover.xMin && meetX <= cover.xMax && lane >= cover.zMin && lane <= cover.zMax) return;
            }
            if (state.lvl >= sighting.lvl || sighting.looksBeatable) {  // a tie goes to the runner
                // A beaten enemy drops what it wore ahead of the runner.
                state.score += (kKillValue + kDropValue * static_cast<float>(sighting.lvl)) * nearer;
                // The reach test in TargetLateral sees this lock: after a win at x 20 the path
                // cannot change lane before 29.
                state.lockedUntil = std::max(state.lockedUntil, sighting.x + kAttackLock);
            } else {
                damage();
            }
            return;
        }
        case Kind::Hazard:
            // The margin is added here and subtracted for items: at half width 0.4 a hazard hits
            // up to a gap of 0.7, while an item is collected only up to 0.25.
            if (gap <= m_runnerHalfWidth + kHazardMargin) damage();
            return;
        case Kind::Ramp:
            // The lane itself, not just the runner's edge, has to lie on the ramp.
            if (gap <= 0.0f) state.airborneUntil = std::max(state.airborneUntil, sighting.landingX);
            return;
    }
}

float BotLanePlanner::TargetLateral(Quarro::Player& runner, std::uint64_t frame) {
    const Engine::Vector3 at = runner.Position();
    // Comes before Gather and Look, so nothing new is noticed during a drift.
    if (Inattentive(frame, at.z)) return m_inattentiveLine;
    if (const Engine::Collider* body = runner.Collider()) {
        Engine::Vector3 min, max;
        body->GetBounds(min, max);
        if (max.z > min.z) m_runnerHalfWidth = (max.z - min.z) * 0.5f;
    }
    Gather(frame);
    const std::vector<Sighting> seen = Look(runner);
    // A player with nothing to do weaves a little.
    if (seen.empty()) return std::clamp(1.2f * std::sin(static_cast<float>(frame) * 0.015f), -m_laneLimit, m_laneLimit);

    // A limit of 3 gives 25 lanes, from -3 to 3 in steps of 0.25.
    const int laneCount = 1 + 2 * static_cast<int>(std::floor(m_laneLimit / kLaneStep));
    const auto laneZ = [&](int lane) { return -m_laneLimit + kLaneStep * static_cast<float>(lane); };
    const float fightReach = kFightReach * runner.ModelScale();
    const PathState start = StartState(runner);
    const float startZ = std::clamp(at.z, -m_laneLimit, m_laneLimit);

    // One stretch per thing seen, in course order; each lane keeps the best path that reaches it.
    std::vector<std::vector<PathState>> stretches;
    stretches.reserve(seen.size());
    float previousX = at.x;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const Sighting& sighting = seen[i];
        std::vector<PathState> lanes(static_cast<std::size_t>(laneCount));
        for (int lane = 0; lane < laneCount; ++lane) {
            const float z = laneZ(lane);
            PathState best;
            // Minus infinity marks a lane that no path reaches; it fails the isfinite test below
            // and is not built on.
            best.score = -std::numeric_limits<float>::infinity();
            const auto consider = [&](const PathState& from, float fromZ, int fromLane) {
                // Swerving room starts at the later of the previous thing and the end of a lock.
                // From 10, locked until 15, to a thing at 18 leaves 3 units, so 6.125 sideways.
                // With no room, the half step still lets a path keep its lane but not take the
                // next one.
                const float freeRun = sighting.x - std::max(previousX, from.lockedUntil);
                const float reach = std::max(0.0f, freeRun) * kSidewaysPerForward + kLaneStep * 0.5f;
                if (std::abs(z - fromZ) > reach) return;
                PathState next = from;
                next.from = fromLane;
                next.score -= kMoveCost * std::abs(z - fromZ);
                Meet(sighting, z, at.x, fightReach, next);
                // Meet worked on a copy, so a losing candidate leaves no trace; on a tie the one
                // considered first stays.
                if (next.score > best.score) best = next;
            };
            if (i == 0) {
                consider(start, startZ, -1);
            } else {
                const std::vector<PathState>& before = stretches.back();
                for (int from = 0; from < laneCount; ++from) {
                    const PathState& state = before[static_cast<std::size_t>(from)];
                    if (std::isfinite(state.score)) consider(state, laneZ(from), from);
                }
            }
            // Charged once per stretch, so staying off the middle costs more the longer the plan.
            best.score -= kCentreCost * std::abs(z);
            lanes[static_cast<std::size_t>(lane)] = best;
        }
        stretches.push_back(std::move(lanes));
        // A sighting can lie up to half a unit behind the runner; max keeps the free run from
        // being counted from there.
        previousX = std::max(previousX, sighting.x);
    }

    // The best ending, traced back to the first stretch: that lane is where to go now.
    int lane = -1;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (int candidate = 0; candidate < laneCount; ++candidate) {
        const float score = stretches.back()[static_cast<std::size_t>(candidate)].score;
        if (score > bestScore) {
            bestScore = score;
            lane = candidate;
        }
    }
    if (lane < 0) return startZ;  // nothing reachable in time: stay the course
    // Each from names a lane in the stretch before, so the walk ends after index 1; in the first
    // stretch it is -1, for the start.
    for (std::size_t i = stretches.size() - 1; i > 0; --i) lane = stretches[i][static_cast<std::size_t>(lane)].from;
    return laneZ(lane);
}

}  // namespace Quarro::App
