#pragma once
// Boxes sorted into slabs across the longest axis of the space they cover. Levels are long and thin (a course
// runs hundreds of units along x and is ten wide), so a query's box meets a few slabs and tests the boxes there
// one after another in a small array, where a tree walk spent most of its time chasing nodes. A box much longer
// than a slab (the ground under the whole course) goes to a short list that every query reads. Built once from
// its boxes; the world rebuilds it after its static colliders change.
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/Math/Vector.h"

namespace Engine {

class SlabIndex {
public:
    void Clear();
    // `item` and `tag` (below 2^31) are the caller's: they come back to the visitor of a query.
    void Add(const Vector3& min, const Vector3& max, std::uint32_t item, std::uint32_t tag);
    // Sorts what was added into slabs; queries read nothing added after.
    void Build();
    // Moves a built item's box where it stays within the same slabs (a level piece nudged by an animation);
    // false, changing nothing, when the index must be built again for it.
    bool Move(std::uint32_t item, const Vector3& min, const Vector3& max);

    // visit(item, tag) once for every box that overlaps [min, max] (touching counts).
    template <class Visit>
    void VisitOverlapping(const Vector3& min, const Vector3& max, Visit&& visit) const {
        const Query query(min, max);
        for (const Box& box : m_wide) {
            if (query.Overlaps(box)) visit(box.item, box.tag);
        }
        if (m_slabStarts.size() < 2) return;
        const float low = min[m_axis];
        const float high = max[m_axis];
        if (!(low <= high)) return;
        const std::uint32_t first = SlabOf(low);
        const std::uint32_t last = SlabOf(high);
        for (std::uint32_t slab = first; slab <= last; ++slab) {
            // A box that spans several slabs is reported in the first one that the query meets: in the query's
            // first slab every copy, after it only the copy in the slab where the box begins.
            const std::uint32_t skipCopies = slab == first ? 0u : kCopy;
            const Box* boxes = m_boxes.data() + m_slabStarts[slab];
            const std::uint32_t count = m_slabStarts[slab + 1] - m_slabStarts[slab];
            // Gathered without a branch per box (whether a box overlaps is a coin toss to the predictor).
            std::uint32_t* found = m_found.data();
            std::uint32_t hits = 0;
            for (std::uint32_t i = 0; i < count; ++i) {
                found[hits] = i;
                hits += static_cast<std::uint32_t>(query.Overlaps(boxes[i]) & ((boxes[i].tag & skipCopies) == 0));
            }
            for (std::uint32_t i = 0; i < hits; ++i) {
                const Box& box = boxes[found[i]];
                visit(box.item, box.tag & ~kCopy);
            }
        }
    }

private:
    struct Box {
        float min[3];
        std::uint32_t item;
        float max[3];
        std::uint32_t tag;  // kCopy set in every slab but the one where the box begins
    };
    static constexpr std::uint32_t kCopy = 1u << 31;
    static_assert(sizeof(Box) == 32);

    // The six comparisons of a box test at once, so that the one branch left is whether it overlaps: a query
    // tests dozens of boxes, and branching on each comparison mispredicted a good part of them.
    using Lanes = float __attribute__((vector_size(16)));
    struct Query {
        Lanes min;
        Lanes max;

        Query(const Vector3& lo, const Vector3& hi) : min{lo.x, lo.y, lo.z, 0.0f}, max{hi.x, hi.y, hi.z, 0.0f} {}
        // Branch-free; nonzero when the box overlaps.
        bool Overlaps(const Box& box) const {
            Lanes boxMin;
            Lanes boxMax;
            // The fourth lanes (item, tag) are ignored.
            std::memcpy(&boxMin, &box, sizeof(boxMin));
            std::memcpy(&boxMax, reinterpret_cast<const char*>(&box) + sizeof(boxMin), sizeof(boxMax));
            const auto inside = (boxMin <= max) & (min <= boxMax);
            return (inside[0] & inside[1] & inside[2]) != 0;
        }
    };

    std::uint32_t SlabOf(float at) const {
        const float slab = (at - m_origin) * m_inverseWidth;
        if (!(slab > 0.0f)) return 0;
        const auto last = static_cast<std::uint32_t>(m_slabStarts.size() - 2);
        return slab >= static_cast<float>(last) ? last : static_cast<std::uint32_t>(slab);
    }

    bool IsWide(const float (&min)[3], const float (&max)[3]) const;

    std::vector<Box> m_added;
    std::vector<Box> m_wide;
    std::vector<Box> m_boxes;                    // by slab
    std::vector<std::uint32_t> m_slabStarts;     // slab i is m_boxes[starts[i], starts[i + 1])
    std::vector<std::uint32_t> m_fill;           // scratch of the build
    mutable std::vector<std::uint32_t> m_found;  // scratch of a query, as long as the fullest slab
    struct Span {
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        bool inSlabs = false;
    };
    std::vector<Span> m_spans;  // by item: the slabs holding its copies
    int m_axis = 0;
    float m_origin = 0.0f;
    float m_inverseWidth = 1.0f;
    float m_wideLength = 0.0f;
};

}  // namespace Engine
