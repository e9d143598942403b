/*
 * Throws loot items from the dropper's own position to landing points on the course, found by
 * casting a sphere downwards. A forward throw moves a prepared 3 by 3 grid along with the dropper,
 * keeps the grid points that have ground under them and hands them out at random, one item to
 * each. A backward throw probes a single point and sends the whole list there. Both end in the
 * same jump tween, and the grid must be built before the first forward throw.
 */
#include "Quarro/ItemDroper.h"

#include <algorithm>

#include "Quarro/LootItem.h"
#include "VantorTools/Core/Extensions/ListX.h"
#include "engine/Core/Layers.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/LayerMaskField.h"
#include "engine/Reflection/Registration.h"
#include "engine/Tween/Tweens.h"

namespace Quarro {

void ItemDroper::Awake() { BuildDropPatern(); }

void ItemDroper::Start() {
    // Tuning set between creation and start moves the grid too.
    BuildDropPatern();
}

void ItemDroper::BuildDropPatern() {
    // Awake and Start both come through here, so the earlier nine points must go or the grid would
    // hold each of them twice.
    m_dropPatern.clear();
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // With the default tuning the rows lie 15, 17 and 19 ahead in x, and the lanes at z
            // -4.5, 0 and 4.5.
            m_dropPatern.emplace_back(m_dropForwardDistance + m_forwardSpace * static_cast<float>(i), 0.0f,
                                      m_width * static_cast<float>(j) - m_width);
        }
    }
}

void ItemDroper::Drop(EDirection direction, const std::vector<LootItem*>& itemsToDrop) {
    if (direction == EDirection::BACK) DropBackward(itemsToDrop);
    else DropForward(itemsToDrop);
}

std::optional<Engine::PhysicsHit> ItemDroper::DropRaycast(const Engine::Vector3& position) const {
    // Starting above the position also finds ground that is higher than it; by default the
    // sphere's centre travels from 5 above to 5 below.
    return Engine::Physics::SphereCast(position + Engine::Vector3(0.0f, 1.0f, 0.0f) * m_raycastOffset, 0.5f,
                                       Engine::Vector3(0.0f, -1.0f, 0.0f), m_raycastDistance, m_raycastLayer);
}

std::vector<Engine::Vector3> ItemDroper::GetDropPositions() const {
    const Engine::Vector3 origin = GetTransform().Position();
    std::vector<Engine::Vector3> points;
    for (const Engine::Vector3& offset : m_dropPatern) {
        // The lanes lie at fixed z across the course, wherever the dropper stands.
        const Engine::Vector3 probe(origin.x + offset.x, origin.y + offset.y, offset.z);
        const std::optional<Engine::PhysicsHit> hit = DropRaycast(probe);
        // The first thing the sphere meets decides: an object on another layer lying over the
        // ground rules the point out.
        if (hit && hit->collider && hit->collider->Owner().Layer() == m_groundLayer) points.push_back(hit->point);
    }
    return points;
}

void ItemDroper::DropForward(const std::vector<LootItem*>& items) {
    std::vector<Engine::Vector3> points = GetDropPositions();
    // With 5 items and 3 ground points, items 0 to 2 are thrown and the others stay as they are.
    const std::size_t n = std::min(items.size(), points.size());
    VantorTools::Core::Extensions::ListX::Shuffle(points);
    for (std::size_t i = n; i-- > 0;) DropAt(items[i], points[i], m_jumpForwardPower);
}

void ItemDroper::DropBackward(const std::vector<LootItem*>& items) {
    const std::optional<Engine::PhysicsHit> hit =
        DropRaycast(GetTransform().Position() - Engine::Vector3(1.0f, 0.0f, 0.0f) * m_dropBackwardDistance);
    // Unlike the forward grid, a hit on any probed layer will do here; without one the items are
    // not moved.
    if (!hit) return;
    for (std::size_t i = items.size(); i-- > 0;) DropAt(items[i], hit->point, m_jumpBackwardPower);
}

void ItemDroper::DropAt(LootItem* item, const Engine::Vector3& position, float jumpPower) {
    if (!item) return;
    // The jump starts from wherever the item is, so it is first brought to the dropper.
    item->GetTransform().SetPosition(GetTransform().Position());
    Engine::Tweens::Jump(item->GetTransform(), position, jumpPower, 1, m_jumpDuration)
        .SetEase(m_jumpEase)
        .SetTarget(*item);
}

}  // namespace Quarro

ENGINE_REGISTER_ENUM(Quarro::ItemDroper::EDirection, {"FRONT", 0}, {"BACK", 1});

ENGINE_REGISTER(Quarro::ItemDroper) {
    using D = Quarro::ItemDroper;
    type.Field("m_width", &D::m_width);
    type.Field("m_dropBackwardDistance", &D::m_dropBackwardDistance);
    type.Field("m_dropForwardDistance", &D::m_dropForwardDistance);
    type.Field("m_forwardSpace", &D::m_forwardSpace);
    type.Field("m_raycastDistance", &D::m_raycastDistance);
    type.Field("m_raycastOffset", &D::m_raycastOffset);
    type.Field("m_raycastLayer", &D::m_raycastLayer);
    type.Field("m_groundLayer", &D::m_groundLayer);
    type.Field("m_jumpForwardPower", &D::m_jumpForwardPower);
    type.Field("m_jumpBackwardPower", &D::m_jumpBackwardPower);
    type.Field("m_jumpDuration", &D::m_jumpDuration);
    type.Field("m_jumpEase", &D::m_jumpEase);
}
