#pragma once
// A read-only copy of bounding-volume trees, laid out for queries: 32-byte nodes in depth-first order, each
// with the index to go to when its box is missed, so a query is one forward pass over a small array instead of
// a pointer chase through nodes scattered over the heap. The world keeps one of its static colliders and
// rebuilds it after they change.
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "engine/Math/Vector.h"

struct btDbvtNode;

namespace Engine {

class FlatBoundsTree {
public:
    void Clear() { m_nodes.clear(); }
    // Appends a copy of the tree under `root`, whose leaves' data are item numbers.
    void Append(const btDbvtNode* root);

    // visit(item) for every leaf whose box overlaps [min, max].
    template <class Visit>
    void VisitOverlapping(const Vector3& min, const Vector3& max, Visit&& visit) const {
        const std::uint32_t count = static_cast<std::uint32_t>(m_nodes.size());
        std::uint32_t i = 0;
        while (i < count) {
            const Node& node = m_nodes[i];
            if (node.min[0] > max.x || node.max[0] < min.x || node.min[1] > max.y || node.max[1] < min.y ||
                node.min[2] > max.z || node.max[2] < min.z) {
                i = node.skip;
                continue;
            }
            if (node.item != kInternal) visit(node.item);
            ++i;
        }
    }

    // visit(item, reach) for every leaf whose box, grown by `grow`, the ray (unit direction) enters within
    // `reach` (give or take `slack`); visit returns the new reach, so boxes beyond the nearest hit so far are
    // skipped. Returns the last reach.
    template <class Visit>
    float VisitAlongRay(const Vector3& origin, const Vector3& direction, float reach, float grow, float slack,
                        Visit&& visit) const {
        Vector3 inverse;
        for (int axis = 0; axis < 3; ++axis) {
            inverse[axis] = direction[axis] == 0.0f ? std::numeric_limits<float>::infinity() : 1.0f / direction[axis];
        }
        const std::uint32_t count = static_cast<std::uint32_t>(m_nodes.size());
        std::uint32_t i = 0;
        while (i < count) {
            const Node& node = m_nodes[i];
            if (!RayEnters(node, origin, inverse, grow, reach + slack)) {
                i = node.skip;
                continue;
            }
            if (node.item != kInternal) reach = visit(node.item, reach);
            ++i;
        }
        return reach;
    }

private:
    static constexpr std::uint32_t kInternal = std::numeric_limits<std::uint32_t>::max();

    struct Node {
        float min[3];
        std::uint32_t skip;  // the first node after this one's subtree
        float max[3];
        std::uint32_t item;  // kInternal for an inner node
    };
    static_assert(sizeof(Node) == 32);

    static bool RayEnters(const Node& node, const Vector3& origin, const Vector3& inverse, float grow, float reach) {
        float enter = 0.0f;
        float exit = reach;
        for (int axis = 0; axis < 3; ++axis) {
            const float low = node.min[axis] - grow;
            const float high = node.max[axis] + grow;
            if (std::isinf(inverse[axis])) {
                if (origin[axis] < low || origin[axis] > high) return false;
                continue;
            }
            float t0 = (low - origin[axis]) * inverse[axis];
            float t1 = (high - origin[axis]) * inverse[axis];
            if (t0 > t1) std::swap(t0, t1);
            enter = t0 > enter ? t0 : enter;
            exit = t1 < exit ? t1 : exit;
            if (enter > exit) return false;
        }
        return true;
    }

    // A node still to copy, or (node null) the end of the subtree of the copied node at `close`.
    struct Pending {
        const btDbvtNode* node;
        std::uint32_t close;
    };

    std::vector<Node> m_nodes;
    std::vector<Pending> m_pending;  // kept between builds so a rebuild does not allocate
};

}  // namespace Engine
