#pragma once
// Throws items an inventory lets go of: replaced ones land behind the character, lost ones on a grid of
// ground points ahead, so the player can run into them again.
#include <optional>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Math/Vector.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/Physics.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/Tween/Ease.h"

namespace Quarro {

class LootItem;

class ItemDroper : public Engine::Component {
public:
    enum class EDirection { FRONT = 0, BACK = 1 };

    float JumpDuration() const { return m_jumpDuration; }
    const std::vector<Engine::Vector3>& DropPatern() const { return m_dropPatern; }

    // None entries are skipped.
    void Drop(EDirection direction, const std::vector<LootItem*>& itemsToDrop);
    // The grid points that have ground under them, as probed hit points, in grid order.
    std::vector<Engine::Vector3> GetDropPositions() const;

    void Awake() override;
    void Start() override;

    // Set up by code (tests, spawners).
    void SetProbe(float raycastDistance, float raycastOffset, Engine::LayerMask raycastLayer, int groundLayer) {
        m_raycastDistance = raycastDistance;
        m_raycastOffset = raycastOffset;
        m_raycastLayer = raycastLayer;
        m_groundLayer = groundLayer;
    }

private:
    ENGINE_REFLECTABLE();

    void BuildDropPatern();
    void DropForward(const std::vector<LootItem*>& items);
    void DropBackward(const std::vector<LootItem*>& items);
    std::optional<Engine::PhysicsHit> DropRaycast(const Engine::Vector3& position) const;
    void DropAt(LootItem* item, const Engine::Vector3& position, float jumpPower);

    float m_width = 4.5f;
    float m_dropBackwardDistance = 3.0f;
    float m_dropForwardDistance = 15.0f;
    float m_forwardSpace = 2.0f;
    float m_raycastDistance = 10.0f;
    float m_raycastOffset = 5.0f;
    Engine::LayerMask m_raycastLayer = Engine::LayerMask::DefaultRaycastLayers();
    int m_groundLayer = 8;  // the project's "Ground" layer
    float m_jumpForwardPower = 2.0f;
    float m_jumpBackwardPower = 2.0f;
    float m_jumpDuration = 1.0f;
    Engine::Ease m_jumpEase = Engine::Ease::Unset;
    std::vector<Engine::Vector3> m_dropPatern;
};

}  // namespace Quarro
