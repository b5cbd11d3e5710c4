#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Alignment.h"

namespace ui {

// Arranges the active children of its object: in a row (Horizontal), a column (Vertical), each
// child keeping its size, or in a grid of equal cells filled row by row from the upper left
// (Grid). The block of children is placed inside the padding by the child alignment. Children
// get point anchors at the parent's upper left. It arranges when enabled, on Apply, and before
// every raycast and draw-list build.
class LayoutGroup final : public engine::Component {
public:
    enum class Kind { Horizontal, Vertical, Grid };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    Kind GetKind() const { return kind_; }
    void SetKind(Kind k) { kind_ = k; }
    const Padding& GetPadding() const { return padding_; }
    void SetPadding(const Padding& p) { padding_ = p; }
    // Gap between children: x across, y down (rows use x, columns y, grids both).
    engine::Vector2 Spacing() const { return spacing_; }
    void SetSpacing(engine::Vector2 s) { spacing_ = s; }
    Alignment ChildAlignment() const { return alignment_; }
    void SetChildAlignment(Alignment a) { alignment_ = a; }
    // Grid only: the cell size, and the number of columns (0: as many as fit the width).
    engine::Vector2 CellSize() const { return cellSize_; }
    void SetCellSize(engine::Vector2 s) { cellSize_ = s; }
    int ColumnCount() const { return columns_; }
    void SetColumnCount(int n) { columns_ = n < 0 ? 0 : n; }

    void Apply();

    void OnEnable() override { Apply(); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    Kind kind_ = Kind::Horizontal;
    Padding padding_;
    engine::Vector2 spacing_;
    Alignment alignment_ = Alignment::UpperLeft;
    engine::Vector2 cellSize_{100, 100};
    int columns_ = 0;
};

}  // namespace ui
