// The world against brute force: a mirror of every collider, tested one by one with the same exact shape tests,
// while colliders move, switch kind, are disabled, removed and added. This checks what the trees add: that no
// candidate is ever missed, whatever has happened to them.
#include "engine/Physics/PhysicsWorld.h"

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Physics/WorldShape.h"

namespace Engine {
namespace {

// What the world should hold for one collider. Mutate changes it side by side with the world, so
// the two can only differ through a fault in one of them. The enabled flag here is the one that
// counts; desc.enabled is never updated.
struct Mirror {
    ColliderDesc desc;
    bool enabled = true;

    // Built afresh on each call from the current pose, so no cached shape can go stale after a
    // move.
    WorldShape Shape() const { return WorldShape::FromCollider(desc.shape, desc.position, desc.rotation, desc.scale); }
};

class PhysicsWorldRandomTest : public ::testing::Test {
protected:
    PhysicsWorld world;
    // Ordered by handle, and the checks lean on that: BruteOverlap lists ascending handles and
    // BruteContacts meets the lower handle of a pair first.
    std::map<ColliderId, Mirror> mirror;
    // A fixed seed, shared by every draw. Adding or dropping a single draw shifts all that follow,
    // so the round named in a failure message then means a different scene.
    std::mt19937 random{97u};

    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }
    bool Chance(float p) { return Uniform(0, 1) < p; }
    Vector3 Somewhere() { return {Uniform(-20, 20), Uniform(-2, 4), Uniform(-20, 20)}; }
    Quaternion AnyRotation() {
        const Vector3 axis(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1) + 0.01f);
        return glm::angleAxis(Uniform(0, 6.28f), glm::normalize(axis));
    }

    ColliderDesc AnyDesc() {
        ColliderDesc desc;
        switch (random() % 3) {
            // ColliderShape::Box takes full edge lengths, unlike WorldShape::Box and OverlapBox,
            // which take half extents.
            case 0: desc.shape = ColliderShape::Box({Uniform(0.2f, 3), Uniform(0.2f, 3), Uniform(0.2f, 3)}); break;
            case 1: desc.shape = ColliderShape::Sphere(Uniform(0.2f, 1.5f)); break;
            default:
                // The height can be less than twice the radius, for example radius 1 and height
                // 0.5, so capsules that shrink to a sphere are covered too.
                desc.shape = ColliderShape::Capsule(Uniform(0.2f, 1), Uniform(0.5f, 4), static_cast<int>(random() % 3));
                break;
        }
        desc.shape.center = {Uniform(-0.5f, 0.5f), Uniform(-0.5f, 0.5f), Uniform(-0.5f, 0.5f)};
        desc.position = Somewhere();
        desc.rotation = AnyRotation();
        desc.scale = Chance(0.7f) ? Vectors::One : Vector3(Uniform(0.5f, 2), Uniform(0.5f, 2), Uniform(0.5f, 2));
        // Layers 0 to 3 match the four mask bits that the queries below draw from.
        desc.layer = static_cast<int>(random() % 4);
        desc.isTrigger = Chance(0.4f);
        desc.isStatic = Chance(0.5f);
        desc.userData = random();
        return desc;
    }

    // Files the new collider under the handle the world returned. AnyDesc leaves desc.enabled at
    // its default, which must be true for the flag recorded here to be right.
    void AddOne() {
        const ColliderDesc desc = AnyDesc();
        mirror[world.Add(desc)] = Mirror{desc, true};
    }

    // Needs a mirror that is not empty, since the index is taken modulo its size. The test starts
    // with 200 colliders, and Mutate adds and removes with equal chance, so the count stays far
    // from zero.
    ColliderId AnyCollider() {
        auto it = mirror.begin();
        std::advance(it, static_cast<long>(random() % mirror.size()));
        return it->first;
    }

    // Twenty changes between two checks. Out of 20 draws, 12 are moves, 2 toggle enabled, and one
    // each goes to trigger, static, layer, shape, remove and add. One collider may be changed
    // several times in a round, and the world must answer for the final state only.
    void Mutate() {
        for (int i = 0; i < 20; ++i) {
            const ColliderId id = AnyCollider();
            Mirror& m = mirror[id];
            const unsigned what = random() % 20;
            if (what < 12) {  // most changes are moves, statics included
                // Moves add up over the rounds, so a collider can drift outside the region
                // Somewhere draws from.
                m.desc.position += Vector3(Uniform(-3, 3), Uniform(-1, 1), Uniform(-3, 3));
                if (Chance(0.3f)) m.desc.rotation = AnyRotation();
                world.SetPose(id, m.desc.position, m.desc.rotation, m.desc.scale);
            } else if (what < 14) {
                m.enabled = !m.enabled;
                world.SetEnabled(id, m.enabled);
            } else if (what == 14) {
                m.desc.isTrigger = !m.desc.isTrigger;
                world.SetTrigger(id, m.desc.isTrigger);
            } else if (what == 15) {
                m.desc.isStatic = !m.desc.isStatic;
                world.SetStatic(id, m.desc.isStatic);
            } else if (what == 16) {
                m.desc.layer = static_cast<int>(random() % 4);
                world.SetLayer(id, m.desc.layer);
            } else if (what == 17) {
                // Only the shape, with its centre offset, is taken from the fresh description;
                // pose, layer and flags stay as they were.
                m.desc.shape = AnyDesc().shape;
                world.SetShape(id, m.desc.shape);
            } else if (what == 18) {
                // The reference m points into the mirror and dies with the erase, so nothing may
                // use it after this branch.
                world.Remove(id);
                mirror.erase(id);
            } else {
                AddOne();
            }
        }
    }

    // The expected answer to an overlap query, in ascending handle order. Disabled colliders and
    // layers outside the mask never count; triggers count unless the query ignores them.
    std::vector<ColliderId> BruteOverlap(const WorldShape& query, LayerMask mask, QueryTriggers triggers) const {
        std::vector<ColliderId> found;
        for (const auto& [id, m] : mirror) {
            if (!m.enabled || !mask.Contains(m.desc.layer)) continue;
            if (triggers == QueryTriggers::Ignore && m.desc.isTrigger) continue;
            if (query.Overlaps(m.Shape())) found.push_back(id);
        }
        return found;
    }

    // The nearest hit over all enabled colliders in the mask. Triggers are not filtered out, so
    // the casts under test, which pass no trigger setting, must report them as well. A radius of 0
    // makes the cast a ray.
    std::optional<std::pair<ColliderId, float>> BruteCast(const Vector3& origin, const Vector3& towards, float radius,
                                                          float maxDistance, LayerMask mask) const {
        const Vector3 direction = Normalized(towards);
        std::optional<std::pair<ColliderId, float>> best;
        for (const auto& [id, m] : mirror) {
            if (!m.enabled || !mask.Contains(m.desc.layer)) continue;
            const auto hit = m.Shape().CastSphere(origin, direction, radius, maxDistance);
            // The strict comparison keeps the lowest handle when distances are equal. The world
            // may choose otherwise, which the caller allows for.
            if (hit && (!best || hit->distance < best->second)) best = std::make_pair(id, hit->distance);
        }
        return best;
    }

    // All pairs that should be touching now, as (trigger, other). Starting b after a visits each
    // pair once, and the cheap flag tests come before the exact shape test because 200 colliders
    // already make 19,900 pairs. Layers play no part in contacts.
    std::set<std::pair<ColliderId, ColliderId>> BruteContacts() const {
        std::set<std::pair<ColliderId, ColliderId>> pairs;
        for (auto a = mirror.begin(); a != mirror.end(); ++a) {
            for (auto b = std::next(a); b != mirror.end(); ++b) {
                const Mirror& ma = a->second;
                const Mirror& mb = b->second;
                if (!ma.enabled || !mb.enabled) continue;
                if (!ma.desc.isTrigger && !mb.desc.isTrigger) continue;
                // Two statics make no contact even if one has just been moved, which Mutate does
                // to statics too.
                if (ma.desc.isStatic && mb.desc.isStatic) continue;
                if (!ma.Shape().Overlaps(mb.Shape())) continue;
                // a has the lower handle, so it is the trigger whenever it is one.
                pairs.insert(ma.desc.isTrigger ? std::make_pair(a->first, b->first)
                                               : std::make_pair(b->first, a->first));
            }
        }
        return pairs;
    }
};

// Each round changes the world, then compares six overlap queries, six casts and one contact step
// with the brute force. The set of touching pairs is carried to the next round, because a phase
// only has meaning against the step before.
TEST_F(PhysicsWorldRandomTest, QueriesAndContactsMatchBruteForce) {
    for (int i = 0; i < 200; ++i) AddOne();
    std::vector<TriggerContact> contacts;
    std::set<std::pair<ColliderId, ColliderId>> touching;
    int found = 0;
    int hits = 0;
    int contactsSeen = 0;
    for (int round = 0; round < 80; ++round) {
        Mutate();
        const std::string where = "round " + std::to_string(round);

        for (int q = 0; q < 6; ++q) {
            // May be 0, a mask without layers, for which the result must be empty.
            const LayerMask mask = LayerMask{static_cast<std::uint32_t>(random() % 16)};
            const QueryTriggers triggers = Chance(0.5f) ? QueryTriggers::Collide : QueryTriggers::Ignore;
            const Vector3 center = Somewhere();
            std::vector<ColliderId> result;
            WorldShape query;
            switch (q % 3) {
                case 0: {
                    const float radius = Uniform(0.5f, 4);
                    world.OverlapSphere(center, radius, result, mask, triggers);
                    query = WorldShape::Sphere(center, radius);
                    break;
                }
                case 1: {
                    const Vector3 half(Uniform(0.2f, 3), Uniform(0.2f, 3), Uniform(0.2f, 3));
                    const Quaternion rotation = AnyRotation();
                    world.OverlapBox(center, half, rotation, result, mask, triggers);
                    query = WorldShape::Box(center, half, rotation);
                    break;
                }
                default: {
                    const Vector3 other = center + Vector3(Uniform(-3, 3), Uniform(-3, 3), Uniform(-3, 3));
                    const float radius = Uniform(0.2f, 2);
                    world.OverlapCapsule(center, other, radius, result, mask, triggers);
                    query = WorldShape::Capsule(center, other, radius);
                    break;
                }
            }
            // Compares whole vectors, so the world must return handles in ascending order and
            // without duplicates, not merely the right set.
            EXPECT_EQ(result, BruteOverlap(query, mask, triggers)) << where << " query " << q;
            found += static_cast<int>(result.size());
        }

        for (int c = 0; c < 6; ++c) {
            const Vector3 origin = Somewhere();
            // Not unit length: the brute force normalises it exactly as the world does.
            const Vector3 direction = Somewhere() - origin + Vector3(0.01f);
            // Even casts are rays and odd ones sphere casts, so the radius given to the brute
            // force has to be 0 for the even ones.
            const float radius = c % 2 == 0 ? 0.0f : Uniform(0.1f, 1.0f);
            const float maxDistance = Uniform(5, 50);
            const LayerMask mask = LayerMask{static_cast<std::uint32_t>(1 + random() % 15)};
            const auto hit = c % 2 == 0 ? world.Raycast(origin, direction, maxDistance, mask)
                                        : world.SphereCast(origin, radius, direction, maxDistance, mask);
            const auto expected = BruteCast(origin, direction, radius, maxDistance, mask);
            // Fatal on a mismatch, as both optionals are read below.
            ASSERT_EQ(hit.has_value(), expected.has_value()) << where << " cast " << c;
            if (!hit) continue;
            ++hits;
            EXPECT_NEAR(hit->distance, expected->second, 1e-4f) << where << " cast " << c;
            // Another collider may be hit at (nearly) the same distance: then it must truly be hit there.
            if (hit->collider != expected->first) {
                // Checked before the lookup: operator[] would quietly insert a default collider
                // for an unknown handle and spoil the mirror.
                ASSERT_TRUE(mirror.count(hit->collider)) << where << " cast " << c;
                const auto own =
                    mirror[hit->collider].Shape().CastSphere(origin, Normalized(direction), radius, maxDistance);
                ASSERT_TRUE(own) << where << " cast " << c;
                EXPECT_NEAR(own->distance, expected->second, 1e-4f) << where << " cast " << c;
            }
        }

        world.DetectTriggers(contacts);
        // Collects Enter and Stay pairs only, which together must be exactly the pairs touching
        // now.
        std::set<std::pair<ColliderId, ColliderId>> now;
        for (const TriggerContact& contact : contacts) {
            const auto key = std::make_pair(contact.trigger, contact.other);
            // Decides which phase is right: Enter needs a pair that was not touching last round,
            // Stay and Exit one that was. In round 0 the set is empty, so only Enter can pass.
            const bool wasTouching = touching.count(key) != 0;
            switch (contact.phase) {
                case TriggerContact::Phase::Enter:
                    EXPECT_FALSE(wasTouching) << where;
                    now.insert(key);
                    break;
                case TriggerContact::Phase::Stay:
                    EXPECT_TRUE(wasTouching) << where;
                    now.insert(key);
                    break;
                case TriggerContact::Phase::Exit: EXPECT_TRUE(wasTouching) << where; break;
            }
        }
        EXPECT_TRUE(std::is_sorted(contacts.begin(), contacts.end(), [](const auto& a, const auto& b) {
            return std::tie(a.trigger, a.other) < std::tie(b.trigger, b.other);
        })) << where;
        EXPECT_EQ(now, BruteContacts()) << where;
        // Every pair that stopped touching said so.
        for (const auto& key : touching) {
            if (now.count(key) == 0) {
                EXPECT_TRUE(std::any_of(contacts.begin(), contacts.end(), [&](const TriggerContact& c) {
                    return c.phase == TriggerContact::Phase::Exit && c.trigger == key.first && c.other == key.second;
                })) << where;
            }
        }
        contactsSeen += static_cast<int>(now.size());
        // Replaced only after the exits have been checked against the old set.
        touching = now;
    }
    // The run exercised what it checks.
    EXPECT_GT(found, 250);
    // At most 480 casts are made, so well over a third must hit; otherwise agreement on misses
    // alone could pass the test.
    EXPECT_GT(hits, 200);
    EXPECT_GT(contactsSeen, 500);
}

}  // namespace
}  // namespace Engine
