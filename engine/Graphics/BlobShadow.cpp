/*
 * Finds the highest surface under a point and sizes a round shadow for it. Place takes the
 * object's lowest point and a list of world-space boxes, treats each box as its flat top, and
 * returns a placement or nothing; it changes no state, so the result depends only on its arguments
 * and the three registered settings.
 */
#include "engine/Graphics/BlobShadow.h"

#include <algorithm>

#include "engine/Reflection/Registration.h"

namespace Engine {

namespace {
// A surface this little above the base still counts as below it (feet resting on the ground).
constexpr float ContactTolerance = 0.05f;
}  // namespace

void BlobShadow::SetOpacity(float opacity) { m_opacity = std::clamp(opacity, 0.0f, 1.0f); }

std::optional<BlobShadowPlacement> BlobShadow::Place(const Vector3& base,
                                                     std::span<const ShadowReceiver> receivers) const {
    bool found = false;
    float top = 0.0f;
    for (const ShadowReceiver& receiver : receivers) {
        // Edges count as inside, so a base exactly on the seam of two boxes is covered by both.
        if (base.x < receiver.min.x || base.x > receiver.max.x || base.z < receiver.min.z || base.z > receiver.max.z)
            continue;
        // Skips ceilings and anything else whose top is above the base, even when the base is
        // inside the box.
        if (receiver.max.y > base.y + ContactTolerance) continue;
        if (!found || receiver.max.y > top) top = receiver.max.y;
        found = true;
    }
    if (!found || m_radius <= 0.0f || m_opacity <= 0.0f) return std::nullopt;
    // Within ContactTolerance the top may be slightly above the base; that counts as height 0, not
    // a negative one.
    const float height = std::max(base.y - top, 0.0f);
    if (height >= m_maxDistance) return std::nullopt;
    const float closeness = m_maxDistance > 0.0f ? 1.0f - height / m_maxDistance : 1.0f;
    BlobShadowPlacement placement;
    placement.centre = {base.x, top, base.z};
    // With the defaults, a base 2 units up has closeness 0.5, so the radius is 0.5 * 0.8 = 0.4 and
    // the opacity 0.225. The radius never falls below 60%, while the opacity runs down to 0.
    placement.radius = m_radius * (0.6f + 0.4f * closeness);
    placement.opacity = m_opacity * closeness;
    return placement;
}

}  // namespace Engine

ENGINE_REGISTER(Engine::BlobShadow) {
    type.Field("m_radius", &Engine::BlobShadow::m_radius);
    type.Field("m_opacity", &Engine::BlobShadow::m_opacity);
    type.Field("m_maxDistance", &Engine::BlobShadow::m_maxDistance);
}
