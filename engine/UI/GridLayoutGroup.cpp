/*
 * Lays children out in equal cells and reports the size such a grid would like. Both
 * ArrangeChildren and PreferredSize get their column and row counts from CellCounts, then trim
 * them to what the children really occupy. Positions are worked out as column and row indices
 * first, mirrored for the start corner, and only then turned into offsets from the top left.
 */
#include "engine/UI/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/Reflection/Registration.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

namespace {
// Division rounded up: 7 children in lines of 3 need (7 + 2) / 3 = 3 lines. A divisor of zero or
// less returns the count itself instead of dividing.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }
}  // namespace

void GridLayoutGroup::CellCounts(int count, Vector2 size, int& columns, int& rows) const {
    // The setter already keeps the count at 1 or more, but the field is also registered by name,
    // so the divisor is guarded here too.
    const int fixed = std::max(1, m_constraintCount);
    auto fitting = [](float space, float cell, float spacing) {
        // One spacing is added to the space because the last cell has no gap after it: 320 units
        // with cells of 100 and gaps of 10 give 330 / 110 = 3. The small extra keeps an exact fit
        // from rounding down to one cell fewer, and at least one cell is returned however small
        // the space.
        return std::max(1, static_cast<int>(std::floor((space + spacing + 0.001f) / (cell + spacing))));
    };
    switch (m_constraint) {
        case Constraint::FixedColumnCount:
            columns = fixed;
            rows = std::max(1, CeilDiv(count, columns));
            return;
        case Constraint::FixedRowCount:
            rows = fixed;
            columns = std::max(1, CeilDiv(count, rows));
            return;
        case Constraint::Flexible: {
            const float width = size.x - static_cast<float>(m_padding.Horizontal());
            const float height = size.y - static_cast<float>(m_padding.Vertical());
            // A cell and gap that add up to zero or less would make the division meaningless, so
            // one column is used.
            columns = m_cellSize.x + m_spacing.x > 0.0f ? fitting(width, m_cellSize.x, m_spacing.x) : 1;
            rows = m_cellSize.y + m_spacing.y > 0.0f ? fitting(height, m_cellSize.y, m_spacing.y) : 1;
            // Only the count along the start axis comes from the available space; the other grows
            // with the children, so the grid may run past the rectangle.
            if (m_startAxis == Axis::Horizontal) rows = std::max(1, CeilDiv(count, columns));
            else columns = std::max(1, CeilDiv(count, rows));
            return;
        }
    }
}

void GridLayoutGroup::ArrangeChildren() {
    const std::vector<RectTransform*> children = ActiveChildren();
    if (children.empty()) return;
    const int count = static_cast<int>(children.size());
    const Vector2 size = Rect().GetRect().size();
    int columns = 1;
    int rows = 1;
    CellCounts(count, size, columns, rows);
    const bool horizontal = m_startAxis == Axis::Horizontal;
    const int perLine = horizontal ? columns : rows;
    // Counts the columns that hold a child, since alignment and mirroring must ignore empty ones.
    // With 3 fixed columns and 4 children filled vertically there are 2 rows, so the children take
    // up just 2 columns.
    const int usedColumns =
        horizontal ? std::clamp(columns, 1, count) : std::clamp(columns, 1, CeilDiv(count, perLine));
    const int usedRows = horizontal ? std::clamp(rows, 1, CeilDiv(count, perLine)) : std::clamp(rows, 1, count);
    const Vector2 required{
        static_cast<float>(usedColumns) * m_cellSize.x + static_cast<float>(usedColumns - 1) * m_spacing.x,
        static_cast<float>(usedRows) * m_cellSize.y + static_cast<float>(usedRows - 1) * m_spacing.y};
    const Vector2 inner{size.x - static_cast<float>(m_padding.Horizontal()),
                        size.y - static_cast<float>(m_padding.Vertical())};
    const Vector2 start =
        Vector2(static_cast<float>(m_padding.left), static_cast<float>(m_padding.top)) + AlignedStart(inner, required);
    const int corner = static_cast<int>(m_startCorner);
    for (int i = 0; i < count; ++i) {
        // Filling horizontally with 3 per line, child 3 gets x = 0, y = 1.
        int x = horizontal ? i % perLine : i / perLine;
        int y = horizontal ? i / perLine : i % perLine;
        // Relies on the numbering of Corner: odd values are the right-hand corners, and 2 and 3
        // the lower ones. Child 3 of the example moves to x = 2 for UpperRight.
        if (corner % 2 == 1) x = usedColumns - 1 - x;
        if (corner / 2 == 1) y = usedRows - 1 - y;
        const Vector2 topLeft = start + Vector2(static_cast<float>(x) * (m_cellSize.x + m_spacing.x),
                                                static_cast<float>(y) * (m_cellSize.y + m_spacing.y));
        PlaceChild(*children[static_cast<std::size_t>(i)], topLeft, m_cellSize);
    }
}

Vector2 GridLayoutGroup::PreferredSize() {
    // An empty group still asks for the room of one cell.
    const int count = std::max(1, static_cast<int>(ActiveChildren().size()));
    int columns = 1;
    int rows = 1;
    // With the flexible constraint the answer depends on the current rectangle, so it can change
    // after a resize.
    CellCounts(count, Rect().GetRect().size(), columns, rows);
    // Five fixed columns with 3 children ask for 3 columns and 1 row.
    columns = std::min(columns, count);
    rows = std::min(rows, CeilDiv(count, columns));
    return {static_cast<float>(m_padding.Horizontal()) + static_cast<float>(columns) * m_cellSize.x +
                static_cast<float>(columns - 1) * m_spacing.x,
            static_cast<float>(m_padding.Vertical()) + static_cast<float>(rows) * m_cellSize.y +
                static_cast<float>(rows - 1) * m_spacing.y};
}

}  // namespace Engine

// These numbers repeat the order of the enumerators in the class, so the two must change together.
ENGINE_REGISTER_ENUM(Engine::GridLayoutGroup::Corner, {"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2},
                     {"LowerRight", 3})
ENGINE_REGISTER_ENUM(Engine::GridLayoutGroup::Axis, {"Horizontal", 0}, {"Vertical", 1})
ENGINE_REGISTER_ENUM(Engine::GridLayoutGroup::Constraint, {"Flexible", 0}, {"FixedColumnCount", 1},
                     {"FixedRowCount", 2})

ENGINE_REGISTER(Engine::GridLayoutGroup) {
    type.Base<Engine::LayoutGroup>();
    type.Field("m_cellSize", &Engine::GridLayoutGroup::m_cellSize);
    type.Field("m_spacing", &Engine::GridLayoutGroup::m_spacing);
    type.Field("m_startCorner", &Engine::GridLayoutGroup::m_startCorner);
    type.Field("m_startAxis", &Engine::GridLayoutGroup::m_startAxis);
    type.Field("m_constraint", &Engine::GridLayoutGroup::m_constraint);
    type.Field("m_constraintCount", &Engine::GridLayoutGroup::m_constraintCount);
}
