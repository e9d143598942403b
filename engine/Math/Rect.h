/*
 * Keeps a rectangle as one corner plus a size and derives the far edges and centre on demand.
 */
#pragma once
#include "engine/Math/Vector.h"

namespace Engine {

// An axis-aligned rectangle: position of its minimum corner and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Only the minimum edges count as inside: with x = 0 and width = 10, 0 is in and 10 is out. A
    // zero or negative size contains nothing.
    bool Contains(const Vector2& point) const {
        return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace Engine
