#pragma once
// A soft round shadow on whatever lies below the object (the top of the highest mesh under its centre),
// smaller and fainter the higher the object is above it. Cheap stand-in for real shadows on a phone.
#include <optional>
#include <span>

#include "engine/Core/Component.h"
#include "engine/Math/Vector.h"
#include "engine/Reflection/Reflectable.h"

namespace Engine {

struct ShadowReceiver {
    Vector3 min{0.0f};  // world-space bounds of a mesh the shadow may fall on
    Vector3 max{0.0f};
};

struct BlobShadowPlacement {
    Vector3 centre{0.0f};  // on the receiving surface
    float radius = 0.0f;
    float opacity = 0.0f;
};

class BlobShadow final : public Component {
    ENGINE_REFLECTABLE();

public:
    float Radius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius < 0.0f ? 0.0f : radius; }
    float Opacity() const { return m_opacity; }
    void SetOpacity(float opacity);
    // Above this height over the ground the shadow has faded out.
    float MaxDistance() const { return m_maxDistance; }
    void SetMaxDistance(float distance) { m_maxDistance = distance < 0.0f ? 0.0f : distance; }

    // Where the shadow of something whose lowest point is `base` falls among `receivers`; none when nothing
    // lies below within the fade distance.
    std::optional<BlobShadowPlacement> Place(const Vector3& base, std::span<const ShadowReceiver> receivers) const;

private:
    float m_radius = 0.5f;
    float m_opacity = 0.45f;
    float m_maxDistance = 4.0f;
};

}  // namespace Engine
