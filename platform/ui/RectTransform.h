#pragma once

#include <array>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Rect.h"

namespace ui {

// The layout of a UI object: a rectangle placed inside its parent's rectangle by anchors, a
// pivot, an anchored position and a size delta, in canvas units.
//
// It sits beside the object's engine::Transform, which stays the one source of the hierarchy,
// rotation and scale. The rectangle decides the Transform's local x and y: local position =
// the anchor reference point in the parent's rect + anchored position. Writing the Transform's
// position directly (placing a handle at a screen point) is picked up as a new anchored
// position the next time the rect is read, so both ways of moving an element agree. Under a
// canvas, world space is screen pixels (origin bottom-left), so Transform::Position() of a UI
// object is its pivot's screen position.
//
// Children are laid out again at once when a rect's size, anchors or pivot change, and when
// the screen or the canvas scale changes; any query here and every raycast and draw-list build
// also brings the objects it reads up to date (after reparenting, say).
class RectTransform final : public engine::Component {
public:
    RectTransform();
    ~RectTransform() override;
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

    // A new object with a RectTransform under `parent`, anchored position (0, 0).
    static RectTransform* Create(std::string name, RectTransform* parent = nullptr);
    // The object's RectTransform, added when it has none (it then keeps the object's place).
    static RectTransform* Of(engine::GameObject* go);

    engine::Vector2 AnchorMin() const { return anchorMin_; }
    engine::Vector2 AnchorMax() const { return anchorMax_; }
    engine::Vector2 Pivot() const { return pivot_; }
    engine::Vector2 SizeDelta() const { return sizeDelta_; }
    engine::Vector2 AnchoredPosition() const;
    void SetAnchorMin(engine::Vector2 v);
    void SetAnchorMax(engine::Vector2 v);
    void SetAnchors(engine::Vector2 min, engine::Vector2 max);
    void SetPivot(engine::Vector2 v);
    void SetSizeDelta(engine::Vector2 v);
    void SetAnchoredPosition(engine::Vector2 v);
    // Sets the size delta so that the rect gets this size with the current anchors.
    void SetSize(engine::Vector2 size);
    // Anchors at one point of the parent (0..1 each way), with a fixed size.
    void Place(engine::Vector2 anchor, engine::Vector2 anchoredPosition, engine::Vector2 size);
    // Anchors to the parent's edges with the given insets (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    engine::Vector3 LocalScale() const;
    void SetLocalScale(engine::Vector3 s);

    // The rectangle in the object's own space (the pivot at the origin), canvas units.
    Rect LocalRect() const;
    // Corners after rotation and scale, in screen pixels: bottom-left, top-left, top-right,
    // bottom-right.
    std::array<engine::Vector3, 4> WorldCorners() const;
    // The screen-aligned bounds of the corners, in pixels.
    Rect ScreenRect() const;

    // The parent's RectTransform (null at a root, or under a plain object).
    RectTransform* ParentRectTransform() const;

    // Brings this object's and its ancestors' positions up to date with their rects.
    void UpdateLayout() const;
    // This object only, when the parent is known to be up to date (layout walks).
    void UpdateLocalLayout() const;

    bool WantsFrameCallbacks() const override { return false; }

protected:
    void OnDestroy() override;

private:
    friend class Canvas;

    // Every rect's anchors, pivot or size changed, or a RectTransform came or went: what the
    // remembered parent and rect below were worked out against is gone.
    static void RectsChanged();

    engine::Vector2 AnchorReference() const;
    void Pull() const;
    void Push() const;
    void SettleChildren() const;
    void PushChildren() const;
    template <class F>
    void ChangeRect(F&& change);
    // What this rect, and so every rect below it, is worked out from: anchors, pivot, size.
    std::array<float, 8> Shape() const;

    engine::Vector2 anchorMin_{0.5f, 0.5f};
    engine::Vector2 anchorMax_{0.5f, 0.5f};
    engine::Vector2 pivot_{0.5f, 0.5f};
    engine::Vector2 sizeDelta_{100.0f, 100.0f};
    mutable engine::Vector2 anchoredPosition_;

    // What the last Push wrote, to tell our writes from someone else's.
    mutable bool pushed_ = false;
    mutable engine::Vector3 pushedLocal_;

    // The parent's RectTransform and this LocalRect, as last worked out (Refresh): layout
    // walks ask for both for every object, and the rect for every ancestor of it, frame after
    // frame. Good while the parent, every rect and the hierarchy are as they were then.
    void Refresh() const;
    mutable RectTransform* parentRect_ = nullptr;
    mutable Rect localRect_;
    mutable const engine::Transform* knownUnder_ = nullptr;
    mutable unsigned knownRects_ = 0;
    mutable unsigned knownHierarchy_ = 0;
    mutable bool known_ = false;
};

}  // namespace ui
