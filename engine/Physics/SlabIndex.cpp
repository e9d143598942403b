/*
 * Turns a pile of axis-aligned boxes into a one-dimensional grid, so that a query reads only the
 * slabs its range meets. Add() just collects; Build() picks the axis and width, then copies each
 * box into the slabs it reaches, packed slab after slab in m_boxes with m_slabStarts marking the
 * bounds. Boxes that are too long or not finite go to m_wide. Move() edits the copies in place,
 * which works only while that layout stays the same.
 */
#include "engine/Physics/SlabIndex.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {
// A slab is about twice as wide as the average box is long, which keeps both the slabs a query meets and the
// boxes copied into more than one slab few.
constexpr float kWidthPerMeanLength = 2.0f;
// Longer than this many slabs: read by every query instead of copied into all of them.
constexpr float kWideInSlabs = 8.0f;
// Limits memory when tiny boxes lie far apart: a mean length of 0.001 over 1000 units would ask
// for 500000 slabs, so Build() widens them until 65536 are enough.
constexpr std::uint32_t kMaxSlabs = 1u << 16;

bool IsFinite(const float (&v)[3]) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }
}  // namespace

// A box with a NaN or infinite corner counts as wide because it has no usable run of slabs.
// Build() and Move() share this test so that they agree on where a box belongs.
bool SlabIndex::IsWide(const float (&min)[3], const float (&max)[3]) const {
    return !IsFinite(min) || !IsFinite(max) || max[m_axis] - min[m_axis] > m_wideLength;
}

bool SlabIndex::Move(std::uint32_t item, const Vector3& min, const Vector3& max) {
    if (item >= m_spans.size() || !m_spans[item].inSlabs) return false;
    const float low[3] = {min.x, min.y, min.z};
    const float high[3] = {max.x, max.y, max.z};
    const Span span = m_spans[item];
    // With a different first or last slab, copies would have to be added or removed and the packed
    // array would shift. An unchanged first slab also keeps the kCopy bits right.
    if (IsWide(low, high) || SlabOf(low[m_axis]) != span.first || SlabOf(high[m_axis]) != span.last) return false;
    for (std::uint32_t slab = span.first; slab <= span.last; ++slab) {
        for (std::uint32_t i = m_slabStarts[slab]; i < m_slabStarts[slab + 1]; ++i) {
            Box& copy = m_boxes[i];
            if (copy.item != item) continue;
            std::memcpy(copy.min, low, sizeof(low));
            std::memcpy(copy.max, high, sizeof(high));
            break;
        }
    }
    return true;
}

void SlabIndex::Clear() {
    m_added.clear();
    m_wide.clear();
    m_boxes.clear();
    m_slabStarts.clear();
}

void SlabIndex::Add(const Vector3& min, const Vector3& max, std::uint32_t item, std::uint32_t tag) {
    m_added.push_back({{min.x, min.y, min.z}, item, {max.x, max.y, max.z}, tag});
}

void SlabIndex::Build() {
    m_wide.clear();
    m_boxes.clear();
    m_slabStarts.clear();
    for (Span& span : m_spans) span.inSlabs = false;
    float low[3] = {INFINITY, INFINITY, INFINITY};
    float high[3] = {-INFINITY, -INFINITY, -INFINITY};
    float length[3] = {0.0f, 0.0f, 0.0f};
    std::size_t finite = 0;
    for (const Box& box : m_added) {
        if (!IsFinite(box.min) || !IsFinite(box.max)) continue;
        ++finite;
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = std::min(low[axis], box.min[axis]);
            high[axis] = std::max(high[axis], box.max[axis]);
            length[axis] += box.max[axis] - box.min[axis];
        }
    }
    if (finite == 0) {
        m_wide = m_added;
        return;
    }
    m_axis = 0;
    for (int axis = 1; axis < 3; ++axis) {
        if (high[axis] - low[axis] > high[m_axis] - low[m_axis]) m_axis = axis;
    }
    const float span = high[m_axis] - low[m_axis];
    const float meanLength = length[m_axis] / static_cast<float>(finite);
    float width = std::max(kWidthPerMeanLength * meanLength, span / static_cast<float>(kMaxSlabs));
    // When the mean length and the span are both zero, the width becomes max(0, 1) = 1 and one
    // slab remains.
    if (!(width > 0.0f) || !std::isfinite(width)) width = std::max(span, 1.0f);
    const auto slabs =
        static_cast<std::uint32_t>(std::clamp(std::ceil(span / width), 1.0f, static_cast<float>(kMaxSlabs)));
    m_origin = low[m_axis];
    m_inverseWidth = 1.0f / width;
    // SlabOf() takes the last slab from this vector's size, so it must be sized before the
    // counting loop.
    m_slabStarts.assign(slabs + 1, 0);

    // Count, then place each box in every slab it reaches.
    m_wideLength = kWideInSlabs * width;
    auto isWide = [&](const Box& box) { return IsWide(box.min, box.max); };
    for (const Box& box : m_added) {
        if (isWide(box)) continue;
        for (std::uint32_t slab = SlabOf(box.min[m_axis]); slab <= SlabOf(box.max[m_axis]); ++slab) {
            ++m_slabStarts[slab + 1];
        }
    }
    // Counts were stored one place late, so a running sum turns them into starts: counts 2, 0, 3
    // give 0, 2, 2, 5.
    for (std::uint32_t slab = 0; slab < slabs; ++slab) m_slabStarts[slab + 1] += m_slabStarts[slab];
    m_boxes.resize(m_slabStarts[slabs]);
    m_fill.assign(m_slabStarts.begin(), m_slabStarts.end() - 1);
    for (const Box& box : m_added) {
        if (isWide(box)) {
            m_wide.push_back(box);
            continue;
        }
        const std::uint32_t begins = SlabOf(box.min[m_axis]);
        const std::uint32_t ends = SlabOf(box.max[m_axis]);
        for (std::uint32_t slab = begins; slab <= ends; ++slab) {
            Box& copy = m_boxes[m_fill[slab]++];
            copy = box;
            if (slab != begins) copy.tag |= kCopy;
        }
        if (box.item >= m_spans.size()) m_spans.resize(box.item + 1);
        m_spans[box.item] = {begins, ends, true};
    }
    std::uint32_t fullest = 0;
    for (std::uint32_t slab = 0; slab < slabs; ++slab) {
        fullest = std::max(fullest, m_slabStarts[slab + 1] - m_slabStarts[slab]);
    }
    // Queries write hit indices here without a bounds check, at most one slab's worth at a time.
    m_found.resize(fullest);
}

}  // namespace Engine
