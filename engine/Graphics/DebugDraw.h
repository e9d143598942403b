#pragma once
// Debug shapes (the editor's gizmos, with no editor): components submit lines, wire boxes and wire spheres
// from OnDrawGizmos; the renderer draws them over the frame as line segments; they are dropped when the next
// frame begins, so a shape shows only while something keeps submitting it, and a picture taken after a frame
// (a run's last screenshot) still has that frame's. Off unless switched on.
#include <vector>

#include "engine/Core/Runtime.h"
#include "engine/Math/Color.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector.h"

namespace Engine {

class DebugDraw : public RuntimeService {
public:
    enum class Kind { Line, WireBox, WireSphere };
    struct Shape {
        Kind kind = Kind::Line;
        Vector3 a{0.0f};  // line start, box or sphere centre
        Vector3 b{0.0f};  // line end, box half extents, (radius, 0, 0) for a sphere
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Color color = Color::White();
    };
    struct Segment {
        Vector3 from;
        Vector3 to;
        Color color;
    };

    // The current runtime's shapes while they are switched on, else none: callers then skip their drawing.
    static DebugDraw* Active();
    // Before the rendering service draws the frame, and after the UI has prepared its own.
    static constexpr int ServicePriority = 900;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    void Toggle() { SetEnabled(!m_enabled); }

    // Ignored while off, so the components' calls cost nothing in play.
    void Line(const Vector3& from, const Vector3& to, const Color& color = Color::White());
    void WireBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation = Quaternion{1, 0, 0, 0},
                 const Color& color = Color::White());
    void WireSphere(const Vector3& center, float radius, const Color& color = Color::White());

    const std::vector<Shape>& Shapes() const { return m_shapes; }
    // The shapes as line segments: 12 per box, three circles of CircleSegments per sphere.
    std::vector<Segment> Segments() const;
    static constexpr int CircleSegments = 24;

    // Switched on, every active component draws its gizmos (OnDrawGizmos) for the frame about to be drawn.
    void OnRender() override;
    int Priority() const override { return ServicePriority; }
    void OnInput() override { m_shapes.clear(); }
    void OnShutdown() override { m_shapes.clear(); }

private:
    bool m_enabled = false;
    std::vector<Shape> m_shapes;
};

}  // namespace Engine
