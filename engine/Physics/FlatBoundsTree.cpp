/*
 * Flattens a Bullet bounding-volume tree into the node array, using an explicit stack instead of
 * recursion. Indices count from the array's current size, so several trees can be appended in
 * turn.
 */
#include "engine/Physics/FlatBoundsTree.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

namespace Engine {

void FlatBoundsTree::Append(const btDbvtNode* root) {
    if (!root) return;
    m_pending.clear();
    m_pending.push_back({root, 0});
    while (!m_pending.empty()) {
        const Pending step = m_pending.back();
        m_pending.pop_back();
        const auto index = static_cast<std::uint32_t>(m_nodes.size());
        if (!step.node) {
            m_nodes[step.close].skip = index;
            continue;
        }
        Node node{};
        const btVector3& min = step.node->volume.Mins();
        const btVector3& max = step.node->volume.Maxs();
        for (int axis = 0; axis < 3; ++axis) {
            node.min[axis] = min[axis];
            node.max[axis] = max[axis];
        }
        if (step.node->isleaf()) {
            // The data pointer carries an item number, not an address.
            node.item = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(step.node->data));
            node.skip = index + 1;
            m_nodes.push_back(node);
            continue;
        }
        node.item = kInternal;
        m_nodes.push_back(node);
        // Children follow their parent: the first one's subtree, then the second's, then the parent's skip.
        m_pending.push_back({nullptr, index});
        m_pending.push_back({step.node->childs[1], 0});
        m_pending.push_back({step.node->childs[0], 0});
    }
}

}  // namespace Engine
