/*
 * Places spheres, capsules and oriented boxes in world space and answers exact distance, overlap
 * and sweep questions about them. The factories normalise their input (unit rotation, non-negative
 * radius and extents), and the tests rely on that. Overlaps() orders the pair by kind and picks a
 * routine for it. CastSphere() shrinks the moving sphere to a point and grows the target by its
 * radius, so a sweep becomes a ray test; the contact point and normal are then worked out on the
 * shape at its real size.
 */
#include "engine/Physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

namespace Engine {

namespace {

// Compared with a squared length, this treats lengths up to about 1e-6 as zero.
constexpr float kTiny = 1e-12f;
// Stands for "no hit yet" in the ray helpers, which take the minimum over several candidates.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// The constructor takes w first, so this is no rotation.
const Quaternion kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

Quaternion SafeNormalize(const Quaternion& q) {
    const float lengthSq = glm::dot(q, q);
    // Written as a negated comparison so that NaN fails it too and falls back to identity along
    // with zero and infinite lengths.
    if (!(lengthSq > kTiny) || !std::isfinite(lengthSq)) return kIdentity;
    return q * (1.0f / std::sqrt(lengthSq));
}

Vector3 ClosestPointOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float lengthSq = glm::dot(ab, ab);
    // A segment that has shrunk to a point would divide by zero below; either end will do as the
    // answer.
    if (lengthSq <= kTiny) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / lengthSq, 0.0f, 1.0f);
}

// Squared distance between segments p1-q1 and p2-q2: minimise over both parameters, clamping each to its
// segment and re-solving the other when the first leaves [0, 1].
float SqrDistanceSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
    // With p1 = (0,0,0), q1 = (4,0,0), p2 = (6,3,0), q2 = (6,9,0): a = 16, e = 36, b = 0, c = -24,
    // f = -18. The unclamped s is 1.5 and becomes 1; t is -0.5 and becomes 0; s solved again is 24
    // / 16, clamped to 1. The gap is (-2,-3,0), so the result is 13.
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kTiny && e <= kTiny) return glm::dot(r, r);
    // The first segment is a point, so s stays 0 and only t is solved.
    if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denominator = a * e - b * b;  // zero for parallel segments: any s works, take 0
            s = denominator > kTiny ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                // With t fixed at 0, this is the point of the first segment nearest to p2; the
                // branch below does the same for q2.
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const Vector3 between = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(between, between);
}

// Separating-axis test of two oriented boxes: the three face axes of each and the nine edge-edge cross axes.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    // The columns of each matrix are the box's axes in world space, so r[i][j] is the cosine
    // between axis i of a and axis j of b, and projections need no further rotation.
    const glm::mat3 axesA = glm::mat3_cast(a.Rotation());
    const glm::mat3 axesB = glm::mat3_cast(b.Rotation());
    const Vector3& ea = a.HalfExtents();
    const Vector3& eb = b.HalfExtents();
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(axesA[i], axesB[j]);
            // The slack keeps near-parallel edge pairs, whose cross axis is degenerate, from separating falsely.
            absR[i][j] = std::abs(r[i][j]) + 1e-6f;
        }
    }
    const Vector3 d = b.Center() - a.Center();
    // The offset between the centres in a's frame. The tests below reuse it, including those on
    // b's axes and the cross axes.
    const float t[3] = {glm::dot(d, axesA[0]), glm::dot(d, axesA[1]), glm::dot(d, axesA[2])};

    // Along a's face axis i, a reaches ea[i] and b reaches rb. The boxes are apart only if the
    // centres are farther from each other than both together; the strict comparison makes touching
    // count as overlap.
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + eb[j]) return false;
    }
    // Two boxes can cross edge to edge with no face axis parting them, so the cross products of
    // their axes are tested too. The cross axis is not normalised: both sides of the comparison
    // scale with its length, so the outcome is the same.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

// Box against capsule through Bullet's GJK on the two cores (the exact box and the capsule's segment), so the
// box keeps its sharp edges; the capsule's radius is added afterwards.
bool BoxCapsuleOverlap(const WorldShape& box, const WorldShape& capsule) {
    const Vector3& a = capsule.SegmentStart();
    const Vector3& b = capsule.SegmentEnd();
    const float radiusSq = capsule.Radius() * capsule.Radius();
    // Settles contacts at the cap centres cheaply. It also covers a capsule whose segment has no
    // length, which is why the check below can answer false at once.
    if (box.SqrDistance(a) <= radiusSq || box.SqrDistance(b) <= radiusSq) return true;
    const Vector3 axis = b - a;
    const float length = glm::length(axis);
    if (length <= 1e-6f) return false;

    btBoxShape boxCore(ToBullet(box.HalfExtents()));
    // Bullet shrinks a box's core by its margin; with a margin of zero the core is the full box.
    boxCore.setMargin(0.0f);
    btCapsuleShape segmentCore(capsule.Radius(), length);
    const btTransform boxTransform(ToBullet(box.Rotation()), ToBullet(box.Center()));
    const btVector3 up = ToBullet(axis / length);
    btVector3 side;
    btVector3 forward;
    btPlaneSpace1(up, side, forward);
    // Bullet's capsule runs along its local y axis, so the segment's direction goes into the
    // middle column. The shape is round about that axis, so any perpendicular pair serves for the
    // other two.
    const btMatrix3x3 basis(side.x(), up.x(), forward.x(), side.y(), up.y(), forward.y(), side.z(), up.z(),
                            forward.z());
    const btTransform capsuleTransform(basis, ToBullet((a + b) * 0.5f));

    btGjkEpaSolver2::sResults result;
    const btVector3 guess = capsuleTransform.getOrigin() - boxTransform.getOrigin();
    // Distance() works on the cores without margins and fails when they intersect (or just touch).
    if (!btGjkEpaSolver2::Distance(&boxCore, boxTransform, &segmentCore, capsuleTransform, guess, result)) {
        return true;
    }
    return result.distance <= capsule.Radius();
}

// Entry distance of a ray (unit direction) into a sphere the origin is outside of.
std::optional<float> RaySphere(const Vector3& origin, const Vector3& direction, const Vector3& center, float radius) {
    // Solves t * t + 2 * b * t + c = 0, which needs a unit direction. From (-5,0,0) along +x at a
    // unit sphere on the world origin: b = -5, c = 24, the discriminant is 1 and the entry is 5 -
    // 1 = 4.
    const Vector3 m = origin - center;
    const float b = glm::dot(m, direction);
    const float c = glm::dot(m, m) - radius * radius;
    // Outside the sphere and heading away from its centre: both roots lie behind the origin.
    if (c > 0.0f && b > 0.0f) return std::nullopt;
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return std::nullopt;
    return std::max(0.0f, -b - std::sqrt(discriminant));
}

// Entry distance of a ray into a capsule the origin is outside of: the side of the cylinder between the cap
// centres, else the nearer of the two cap spheres.
std::optional<float> RayCapsule(const Vector3& origin, const Vector3& direction, const Vector3& a, const Vector3& b,
                                float radius) {
    float best = kInfinity;
    const Vector3 ab = b - a;
    const float lengthSq = glm::dot(ab, ab);
    if (lengthSq > kTiny) {
        const float length = std::sqrt(lengthSq);
        const Vector3 axis = ab / length;
        const Vector3 m = origin - a;
        const float mAlong = glm::dot(m, axis);
        const float dAlong = glm::dot(direction, axis);
        // Removing the parts along the axis leaves a ray against a circle. The remaining direction
        // is no longer of unit length, so qa stays in the quadratic.
        const Vector3 mAcross = m - axis * mAlong;
        const Vector3 dAcross = direction - axis * dAlong;
        const float qa = glm::dot(dAcross, dAcross);
        const float qb = glm::dot(mAcross, dAcross);
        const float qc = glm::dot(mAcross, mAcross) - radius * radius;
        const float discriminant = qb * qb - qa * qc;
        // A ray parallel to the axis has no sideways motion and can enter only through a cap.
        if (qa > kTiny && discriminant >= 0.0f) {
            const float t = (-qb - std::sqrt(discriminant)) / qa;
            const float along = mAlong + t * dAlong;
            // A root beyond either end lies on the endless cylinder and not on the capsule; the
            // cap spheres below cover those rays. A negative root lies behind the origin.
            if (t >= 0.0f && along >= 0.0f && along <= length) best = t;
        }
    }
    if (const auto t = RaySphere(origin, direction, a, radius)) best = std::min(best, *t);
    if (lengthSq > kTiny) {
        if (const auto t = RaySphere(origin, direction, b, radius)) best = std::min(best, *t);
    }
    if (best == kInfinity) return std::nullopt;
    return best;
}

// Entry distance of a ray, in the box's own frame, into the box grown by `radius` with rounded edges (the
// shape a sphere's centre must reach to touch the box). The origin is outside that shape.
std::optional<float> RayRoundedBox(const Vector3& origin, const Vector3& direction, const Vector3& halfExtents,
                                   float radius) {
    // Clips the ray against the box with square edges first. This shape encloses the rounded one,
    // so a miss here is a miss for both.
    const Vector3 grown = halfExtents + Vector3(radius);
    float enter = -kInfinity;
    float exit = kInfinity;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them: it misses if it starts outside
        // them, otherwise the axis sets no limit.
        if (std::abs(direction[i]) < kTiny) {
            if (std::abs(origin[i]) > grown[i]) return std::nullopt;
            continue;
        }
        const float inverse = 1.0f / direction[i];
        float t0 = (-grown[i] - origin[i]) * inverse;
        float t1 = (grown[i] - origin[i]) * inverse;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return std::nullopt;
    }
    if (exit < 0.0f) return std::nullopt;
    if (enter >= 0.0f) {
        // Entering the grown box through the flat part of a face: that is the contact.
        const Vector3 p = origin + direction * enter;
        // Counts the axes on which the entry point lies past the original box; two or more mean it
        // is over a rounded edge or corner. With half extents of 1 and radius 0.5, a ray from
        // (-5,0.8,0) along +x enters at x = -1.5 with one axis outside, so 3.5 is the answer. From
        // y = 1.2 two axes are outside, and the edge capsule gives about 3.54.
        int outside = 0;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(p[i]) > halfExtents[i] * (1.0f + 1e-6f) + 1e-6f) ++outside;
        }
        if (outside <= 1) return enter;
    }
    // The edge capsules have no thickness without a radius. An origin inside the grown box but
    // outside the rounded shape also gets past this point, since its entry distance is negative.
    if (radius <= 0.0f) return std::nullopt;
    // Near an edge or a corner the grown box is the union of the twelve edge capsules.
    float best = kInfinity;
    // i is the axis the edge runs along, and the two signs choose one of the four parallel edges.
    // The capsules' end caps round off the corners.
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const int k = (i + 2) % 3;
        for (const float sj : {-1.0f, 1.0f}) {
            for (const float sk : {-1.0f, 1.0f}) {
                Vector3 a(0.0f);
                a[j] = sj * halfExtents[j];
                a[k] = sk * halfExtents[k];
                Vector3 b = a;
                a[i] = -halfExtents[i];
                b[i] = halfExtents[i];
                if (const auto t = RayCapsule(origin, direction, a, b, radius)) best = std::min(best, *t);
            }
        }
    }
    if (best == kInfinity) return std::nullopt;
    return best;
}

// Orders the kinds so that Overlaps() meets each mixed pair one way round only. Its switch depends
// on this order.
int Rank(WorldShape::Kind kind) {
    switch (kind) {
        case WorldShape::Kind::Sphere: return 0;
        case WorldShape::Kind::Capsule: return 1;
        case WorldShape::Kind::Box: break;
    }
    return 2;
}

}  // namespace

WorldShape WorldShape::FromCollider(const ColliderShape& shape, const Vector3& position, const Quaternion& rotation,
                                    const Vector3& scale) {
    const Quaternion q = SafeNormalize(rotation);
    const Vector3 s = glm::abs(scale);
    // The offset uses the signed scale, so a mirrored object mirrors its collider's centre, while
    // the sizes below use absolute values.
    const Vector3 center = position + q * (shape.center * scale);
    switch (shape.kind) {
        case Kind::Box: return Box(center, glm::abs(shape.size) * s * 0.5f, q);
        // A sphere stays a sphere under uneven scale by taking the largest factor.
        case Kind::Sphere: return Sphere(center, std::abs(shape.radius) * std::max({s.x, s.y, s.z}));
        case Kind::Capsule: break;
    }
    // Any direction other than 0, 1 or 2 is read as the y axis.
    const int axis = shape.direction >= 0 && shape.direction <= 2 ? shape.direction : 1;
    // Radius 0.5 and height 2 along y with scale (1,3,2) give a radius of 0.5 * 2 = 1 and a height
    // of 6. The segment then reaches 3 - 1 = 2 to each side of the centre, and the caps bring the
    // total back to 6.
    const float radius = std::abs(shape.radius) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float height = std::abs(shape.height) * s[axis];
    // A capsule shorter than its two caps is a sphere.
    const float halfSegment = std::max(0.0f, height * 0.5f - radius);
    Vector3 localAxis(0.0f);
    localAxis[axis] = halfSegment;
    const Vector3 offset = q * localAxis;
    return Capsule(center - offset, center + offset, radius);
}

WorldShape WorldShape::Sphere(const Vector3& center, float radius) {
    WorldShape shape;
    shape.m_kind = Kind::Sphere;
    shape.m_center = center;
    shape.m_radius = std::abs(radius);
    return shape;
}

WorldShape WorldShape::Box(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation) {
    WorldShape shape;
    shape.m_kind = Kind::Box;
    shape.m_center = center;
    // The point tests use the conjugate as the inverse rotation, which holds only for a unit
    // quaternion.
    shape.m_rotation = SafeNormalize(rotation);
    shape.m_halfExtents = glm::abs(halfExtents);
    return shape;
}

WorldShape WorldShape::Capsule(const Vector3& point0, const Vector3& point1, float radius) {
    WorldShape shape;
    shape.m_kind = Kind::Capsule;
    shape.m_center = (point0 + point1) * 0.5f;
    shape.m_radius = std::abs(radius);
    // The end points carry a capsule's orientation; m_rotation keeps its identity default.
    shape.m_segmentStart = point0;
    shape.m_segmentEnd = point1;
    return shape;
}

void WorldShape::GetBounds(Vector3& min, Vector3& max) const {
    switch (m_kind) {
        case Kind::Sphere:
            min = m_center - Vector3(m_radius);
            max = m_center + Vector3(m_radius);
            return;
        case Kind::Capsule:
            min = glm::min(m_segmentStart, m_segmentEnd) - Vector3(m_radius);
            max = glm::max(m_segmentStart, m_segmentEnd) + Vector3(m_radius);
            return;
        case Kind::Box: break;
    }
    const glm::mat3 axes = glm::mat3_cast(m_rotation);
    // Each axis adds its absolute share in every world direction, which gives the tightest bounds
    // without visiting corners. Half extents (2,1,1) turned 45 degrees about z reach about 1.41 +
    // 0.71 = 2.12 along x.
    const Vector3 extent =
        glm::abs(axes[0]) * m_halfExtents.x + glm::abs(axes[1]) * m_halfExtents.y + glm::abs(axes[2]) * m_halfExtents.z;
    min = m_center - extent;
    max = m_center + extent;
}

Vector3 WorldShape::ClosestPoint(const Vector3& point) const {
    Vector3 core = m_center;
    switch (m_kind) {
        case Kind::Box: {
            const Vector3 local = glm::conjugate(m_rotation) * (point - m_center);
            const Vector3 clamped = glm::clamp(local, -m_halfExtents, m_halfExtents);
            // Clamping changed nothing, so the point is inside; returning it as given avoids
            // rounding from the trip through the box's frame.
            if (clamped == local) return point;
            return m_center + m_rotation * clamped;
        }
        case Kind::Capsule: core = ClosestPointOnSegment(point, m_segmentStart, m_segmentEnd); break;
        case Kind::Sphere: break;
    }
    const Vector3 offset = point - core;
    const float distanceSq = glm::dot(offset, offset);
    // Besides answering for points inside, this keeps a zero distance out of the division below.
    if (distanceSq <= m_radius * m_radius) return point;
    return core + offset * (m_radius / std::sqrt(distanceSq));
}

float WorldShape::SqrDistance(const Vector3& point) const {
    Vector3 core = m_center;
    switch (m_kind) {
        case Kind::Box: {
            // Taking absolute values folds the box's eight octants into one, so only the excess
            // over the positive corner matters.
            const Vector3 local = glm::abs(glm::conjugate(m_rotation) * (point - m_center));
            const Vector3 excess = glm::max(local - m_halfExtents, Vector3(0.0f));
            return glm::dot(excess, excess);
        }
        case Kind::Capsule: core = ClosestPointOnSegment(point, m_segmentStart, m_segmentEnd); break;
        case Kind::Sphere: break;
    }
    // The radius comes off the plain distance before squaring; taking its square off the squared
    // distance would give a different number.
    const float distance = glm::length(point - core) - m_radius;
    return distance > 0.0f ? distance * distance : 0.0f;
}

bool WorldShape::Overlaps(const WorldShape& other) const {
    const WorldShape* a = this;
    const WorldShape* b = &other;
    // Overlap is symmetric, so swapping the two shapes does not change the answer.
    if (Rank(a->m_kind) > Rank(b->m_kind)) std::swap(a, b);
    switch (a->m_kind) {
        case Kind::Sphere:
            if (b->m_kind == Kind::Box) {
                // Within the box's inscribed sphere's reach: no need to turn into the box's frame.
                const float inner =
                    a->m_radius + std::min({b->m_halfExtents.x, b->m_halfExtents.y, b->m_halfExtents.z});
                const Vector3 offset = a->m_center - b->m_center;
                if (glm::dot(offset, offset) <= inner * inner) return true;
            }
            // Two spheres of radius 1 with centres 2 apart give (2 - 1) squared = 1, which equals
            // the radius squared and counts as touching.
            return b->SqrDistance(a->m_center) <= a->m_radius * a->m_radius;
        case Kind::Capsule:
            if (b->m_kind == Kind::Capsule) {
                const float reach = a->m_radius + b->m_radius;
                return SqrDistanceSegmentSegment(a->m_segmentStart, a->m_segmentEnd, b->m_segmentStart,
                                                 b->m_segmentEnd) <= reach * reach;
            }
            return BoxCapsuleOverlap(*b, *a);
        case Kind::Box: break;
    }
    return BoxesOverlap(*a, *b);
}

std::optional<ShapeCastHit> WorldShape::CastSphere(const Vector3& origin, const Vector3& direction, float radius,
                                                   float maxDistance) const {
    radius = std::abs(radius);
    // The ray helpers assume an origin outside the grown shape, and this check ensures it before
    // they run.
    if (SqrDistance(origin) <= radius * radius) return std::nullopt;
    std::optional<float> distance;
    switch (m_kind) {
        case Kind::Sphere: distance = RaySphere(origin, direction, m_center, m_radius + radius); break;
        case Kind::Capsule:
            distance = RayCapsule(origin, direction, m_segmentStart, m_segmentEnd, m_radius + radius);
            break;
        case Kind::Box: {
            // Turning the ray into the box's frame keeps lengths, so the distance found there
            // holds in world space too.
            const Quaternion toLocal = glm::conjugate(m_rotation);
            distance = RayRoundedBox(toLocal * (origin - m_center), toLocal * direction, m_halfExtents, radius);
            break;
        }
    }
    if (!distance || *distance > maxDistance) return std::nullopt;

    const Vector3 centerAtHit = origin + direction * *distance;
    ShapeCastHit hit;
    hit.distance = *distance;
    // centerAtHit is the sphere's centre, about one radius off the surface. For a cast of radius
    // 0.5 from (-5,0,0) along +x at a unit sphere on the origin, the distance is 3.5, the centre
    // stops at (-1.5,0,0) and the contact is (-1,0,0).
    hit.point = ClosestPoint(centerAtHit);
    const Vector3 offset = centerAtHit - hit.point;
    const float offsetLength = glm::length(offset);
    // The offset should be about one radius long and then gives the normal, also at edges and
    // corners. For a ray, or when rounding leaves too short an offset, its direction means little
    // and the surface itself decides.
    hit.normal = radius > 1e-4f && offsetLength > 0.5f * radius ? offset / offsetLength : SurfaceNormal(hit.point);
    return hit;
}

Vector3 WorldShape::SurfaceNormal(const Vector3& surfacePoint) const {
    if (m_kind == Kind::Box) {
        const Vector3 local = glm::conjugate(m_rotation) * (surfacePoint - m_center);
        // Picks the face the point is farthest out from, or least deep behind. With half extents
        // (1,2,3) and a local point (0.5,-2,1) the differences are -0.5, 0 and -2, so the normal
        // is -y. Ties keep the lower axis.
        int face = 0;
        for (int i = 1; i < 3; ++i) {
            if (std::abs(local[i]) - m_halfExtents[i] > std::abs(local[face]) - m_halfExtents[face]) face = i;
        }
        Vector3 normal(0.0f);
        normal[face] = local[face] < 0.0f ? -1.0f : 1.0f;
        return m_rotation * normal;
    }
    const Vector3 core =
        m_kind == Kind::Capsule ? ClosestPointOnSegment(surfacePoint, m_segmentStart, m_segmentEnd) : m_center;
    const Vector3 offset = surfacePoint - core;
    const float length = glm::length(offset);
    // A point on the core itself, as with a zero radius, has no direction of its own, so up is
    // used.
    return length > kTiny ? offset / length : Vectors::Up;
}

}  // namespace Engine
