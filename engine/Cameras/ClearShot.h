#pragma once
// Shows the child camera with the best shot: one with nothing between it and its target, found by a ray cast
// of the physics world from the child's position to its look-at target (the clear shot's own target for a
// child without one). Among clear children the highest priority wins, the first in the hierarchy on ties;
// when every shot is blocked the live child stays (or the first of highest priority is taken). A shot
// stays live for at least the minimum duration before another may replace it.
#include "engine/Cameras/VirtualCameraGroup.h"
#include "engine/Physics/LayerMask.h"

namespace Engine {

class ClearShot final : public VirtualCameraGroup {
    ENGINE_REFLECTABLE();

public:
    LayerMask ObstacleLayers() const { return m_obstacleLayers; }
    void SetObstacleLayers(LayerMask layers) { m_obstacleLayers = layers; }
    float MinimumDuration() const { return m_minimumDuration; }
    void SetMinimumDuration(float seconds) { m_minimumDuration = seconds; }
    // Whether the ray from the child to its target meets a collider that is not part of the target.
    bool IsShotBlocked(const VirtualCameraBase& child) const;

protected:
    void UpdateState(float deltaTime) override;

private:
    LayerMask m_obstacleLayers = LayerMask::DefaultRaycastLayers();
    float m_minimumDuration = 0.0f;
    float m_liveFor = 0.0f;
    std::vector<VirtualCameraBase*> m_children;  // kept between frames so a frame does not allocate
};

}  // namespace Engine
