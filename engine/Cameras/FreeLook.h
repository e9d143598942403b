#pragma once
// A camera that orbits its follow target on three rigs (top, middle, bottom: a height above the target and
// a radius around it). The X axis turns it around the target (degrees, 0 behind it along -z); the Y axis
// (0..1) slides it from the bottom rig through the middle (0.5) to the top. It looks at its look-at target,
// or at the follow target without one.
#include "engine/Cameras/VirtualCameraBase.h"

namespace Engine {

struct FreeLookOrbit {
    float height = 0.0f;
    float radius = 1.0f;
};

class FreeLook final : public VirtualCameraBase {
    ENGINE_REFLECTABLE();

public:
    const LensSettings& Lens() const { return m_lens; }
    void SetLens(const LensSettings& lens) { m_lens = lens; }
    float XAxis() const { return m_xAxis; }
    void SetXAxis(float degrees);
    float YAxis() const { return m_yAxis; }
    void SetYAxis(float value);  // clamped to 0..1
    void SetOrbits(const FreeLookOrbit& top, const FreeLookOrbit& middle, const FreeLookOrbit& bottom);
    float Damping() const { return m_damping; }
    void SetDamping(float seconds) { m_damping = seconds; }
    // The orbit at the current Y axis value.
    FreeLookOrbit CurrentOrbit() const;

protected:
    void UpdateState(float deltaTime) override;

private:
    LensSettings m_lens;
    FreeLookOrbit m_topRig{4.5f, 1.75f};
    FreeLookOrbit m_middleRig{2.5f, 3.0f};
    FreeLookOrbit m_bottomRig{0.4f, 1.3f};
    float m_xAxis = 0.0f;
    float m_yAxis = 0.5f;
    float m_damping = 0.0f;
    Vector3 m_trackedObjectOffset{0.0f};
};

}  // namespace Engine
