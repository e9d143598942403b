#pragma once
// A move to an end position with arcs on top: each jump rises `power` above the straight path
// and comes back down to it. The ease applies to the whole path, so arcs keep their shape.
#include "engine/Math/Vector.h"
#include "engine/Tween/Detail/TweenCore.h"

namespace Engine {
class Transform;
}

namespace Engine::Detail {

class JumpTweener final : public Tweener {
public:
    JumpTweener(Transform& transform, const Vector3& endPosition, float power, int jumps, double seconds);

protected:
    void Startup() override;
    void Apply(float eased, int loop) override;

private:
    Transform& m_transform;
    Vector3 m_endValue;
    Vector3 m_start{0.0f};
    Vector3 m_end{0.0f};
    float m_power;
    int m_jumps;
};

}  // namespace Engine::Detail
