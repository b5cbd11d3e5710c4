/*
 * Arranges the active children of an object in a grid, a row or a column. Apply gathers the
 * children, takes the padding off the rect, measures the block they form and shifts it by the
 * alignment, then places them one by one through PlaceTopLeft.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace ui {

namespace {
// Puts a child's rect with its upper-left corner at (x, -y) from the parent's upper left.
void PlaceTopLeft(RectTransform* child, float x, float y, engine::Vector2 size) {
    const engine::Vector2 pivot = child->Pivot();
    // Moves from the corner to the pivot, with y growing downwards in the arguments and upwards in
    // the rect. For x = 10, y = 20, size (100, 40) and a centred pivot the result is (60, -40).
    child->Place({0, 1}, {x + pivot.x * size.x, -y - (1 - pivot.y) * size.y}, size);
}
}  // namespace

void LayoutGroup::Apply() {
    RectTransform* self = RectTransform::Of(gameObject());
    std::vector<RectTransform*> children;
    for (engine::Transform* t : transform()->Children()) {
        engine::GameObject* go = t->gameObject();
        if (!go->ActiveSelf() || go->IsDestroyed()) continue;
        if (RectTransform* rt = go->GetComponent<RectTransform>()) children.push_back(rt);
    }
    // With no children the grid's column count would become 0 and be divided by.
    if (children.empty()) return;

    const Rect r = self->LocalRect();
    const float availW = r.width - padding_.left - padding_.right;
    const float availH = r.height - padding_.top - padding_.bottom;
    const engine::Vector2 align = AlignmentFraction(alignment_);  // y: 1 top .. 0 bottom
    const int n = static_cast<int>(children.size());

    if (kind_ == Kind::Grid) {
        const float stepX = cellSize_.x + spacing_.x;
        int cols = columns_;
        if (cols <= 0)
            cols = stepX > 0
                       ? std::max(1, static_cast<int>(std::floor((availW + spacing_.x) / stepX)))
                       : n;
        // Fewer children than columns make a narrower block, so the alignment works on the cells
        // really filled.
        cols = std::min(cols, n);
        // Rounds up, so 7 children in 3 columns take 3 rows.
        const int rows = (n + cols - 1) / cols;
        const float blockW = cols * cellSize_.x + (cols - 1) * spacing_.x;
        const float blockH = rows * cellSize_.y + (rows - 1) * spacing_.y;
        // The free space is split by the alignment; when the block is too wide it is negative, and
        // a centred block spills over both sides equally.
        const float x0 = padding_.left + (availW - blockW) * align.x;
        const float y0 = padding_.top + (availH - blockH) * (1 - align.y);
        for (int i = 0; i < n; ++i) {
            const int col = i % cols, row = i / cols;
            PlaceTopLeft(children[i], x0 + col * (cellSize_.x + spacing_.x),
                         y0 + row * (cellSize_.y + spacing_.y), cellSize_);
        }
        return;
    }

    std::vector<engine::Vector2> sizes;
    sizes.reserve(children.size());
    float total = 0;
    for (RectTransform* c : children) {
        sizes.push_back(c->LocalRect().Size());
        total += kind_ == Kind::Horizontal ? sizes.back().x : sizes.back().y;
    }
    // There is one gap fewer than there are children.
    total += (n - 1) * (kind_ == Kind::Horizontal ? spacing_.x : spacing_.y);
    if (kind_ == Kind::Horizontal) {
        float x = padding_.left + (availW - total) * align.x;
        for (int i = 0; i < n; ++i) {
            // Across the row each child is aligned by its own height, while along it the children
            // move as one block.
            const float y = padding_.top + (availH - sizes[i].y) * (1 - align.y);
            PlaceTopLeft(children[i], x, y, sizes[i]);
            x += sizes[i].x + spacing_.x;
        }
    } else {
        float y = padding_.top + (availH - total) * (1 - align.y);
        for (int i = 0; i < n; ++i) {
            const float x = padding_.left + (availW - sizes[i].x) * align.x;
            PlaceTopLeft(children[i], x, y, sizes[i]);
            y += sizes[i].y + spacing_.y;
        }
    }
}

}  // namespace ui
