/*
 * Collects debug shapes during a frame and turns them into plain line segments on request. While
 * enabled, OnRender has the runtime call the components' gizmo code, which adds shapes through
 * Line, WireBox and WireSphere; Segments then expands the stored list without changing it. The
 * list is emptied at the next OnInput, at shutdown or on switching off, so OnRender has to run
 * before the segments are read.
 */
#include "engine/Graphics/DebugDraw.h"

#include <array>
#include <cmath>

namespace Engine {

// Null without a current runtime, without this service, or while it is off, so callers need just
// one check.
DebugDraw* DebugDraw::Active() {
    Runtime* runtime = Runtime::CurrentOrNull();
    DebugDraw* draw = runtime ? runtime->FindService<DebugDraw>() : nullptr;
    return draw && draw->m_enabled ? draw : nullptr;
}

void DebugDraw::OnRender() {
    if (m_enabled) Runtime::Current().DrawGizmos();
}

void DebugDraw::SetEnabled(bool enabled) {
    m_enabled = enabled;
    // Dropped at once, so Segments returns nothing from the moment drawing is off.
    if (!enabled) m_shapes.clear();
}

void DebugDraw::Line(const Vector3& from, const Vector3& to, const Color& color) {
    if (m_enabled) m_shapes.push_back({Kind::Line, from, to, Quaternion{1, 0, 0, 0}, color});
}

void DebugDraw::WireBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                        const Color& color) {
    if (m_enabled) m_shapes.push_back({Kind::WireBox, center, halfExtents, rotation, color});
}

void DebugDraw::WireSphere(const Vector3& center, float radius, const Color& color) {
    // The radius travels in b.x, where Segments reads it back; a sphere needs no rotation, so it
    // gets the identity.
    if (m_enabled)
        m_shapes.push_back({Kind::WireSphere, center, Vector3{radius, 0.0f, 0.0f}, Quaternion{1, 0, 0, 0}, color});
}

std::vector<DebugDraw::Segment> DebugDraw::Segments() const {
    std::vector<Segment> segments;
    for (const Shape& shape : m_shapes) {
        switch (shape.kind) {
            case Kind::Line: segments.push_back({shape.a, shape.b, shape.color}); break;
            case Kind::WireBox: {
                std::array<Vector3, 8> corners;
                for (int i = 0; i < 8; ++i) {
                    // Bits 0, 1 and 2 of the index choose the side on x, y and z: corner 5 (binary
                    // 101) is (+, -, +).
                    const Vector3 sign{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f};
                    // Half extents are applied along the box's own axes before the rotation, then
                    // the centre is added.
                    corners[static_cast<size_t>(i)] = shape.a + shape.rotation * (sign * shape.b);
                }
                // Corners joined along each axis: the pairs whose index differs in one bit.
                for (int i = 0; i < 8; ++i) {
                    for (int bit : {1, 2, 4}) {
                        // Going only from a clear bit to a set one yields each edge once: corner 0
                        // joins 1, 2 and 4, corner 7 starts none, 12 in all.
                        if (!(i & bit)) {
                            segments.push_back(
                                {corners[static_cast<size_t>(i)], corners[static_cast<size_t>(i | bit)], shape.color});
                        }
                    }
                }
                break;
            }
            case Kind::WireSphere: {
                const float radius = shape.b.x;
                // One circle in the plane across each axis: axis 0 gives the y-z circle, axis 1
                // x-z, axis 2 x-y.
                for (int axis = 0; axis < 3; ++axis) {
                    auto point = [&](int step) {
                        const float angle = 6.28318530718f * static_cast<float>(step) / CircleSegments;
                        const float c = std::cos(angle) * radius;
                        const float s = std::sin(angle) * radius;
                        if (axis == 0) return shape.a + Vector3{0.0f, c, s};
                        if (axis == 1) return shape.a + Vector3{c, 0.0f, s};
                        return shape.a + Vector3{c, s, 0.0f};
                    };
                    for (int step = 0; step < CircleSegments; ++step) {
                        // Steps are 15 degrees apart. The last segment runs to step 24, a full
                        // turn, which closes the circle; a sphere comes to 72 segments.
                        segments.push_back({point(step), point(step + 1), shape.color});
                    }
                }
                break;
            }
        }
    }
    return segments;
}

}  // namespace Engine
