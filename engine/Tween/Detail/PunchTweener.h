#pragma once
// A punch: the value is pushed by an offset and swings back around its start with a decaying
// amplitude, ending exactly where it began.
#include <vector>

#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector.h"
#include "engine/Tween/Detail/TweenCore.h"

namespace Engine {
class Transform;
}

namespace Engine::Detail {

class PunchTweener final : public Tweener {
public:
    enum class Channel { LocalPosition, LocalScale, LocalRotation };

    // vibrato: swings per second (at least one push and one return); elasticity in [0, 1]: how far the
    // swings go past the start value on the far side, 0 keeping them between the start and the punch.
    PunchTweener(Transform& transform, Channel channel, const Vector3& punch, double seconds, int vibrato,
                 float elasticity);

protected:
    void Startup() override;
    void Apply(float eased, int loop) override;

private:
    Transform& m_transform;
    Channel m_channel;
    std::vector<Vector3> m_keys;  // offsets at the ends of equal segments; first and last are zero
    Vector3 m_startVector{0.0f};
    Quaternion m_startRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Engine::Detail
