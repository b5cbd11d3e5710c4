/*
 * Turns anchors, a pivot, a size delta and an anchored position into a local rect and the
 * Transform's local x and y. Pull takes in positions written to the Transform from outside, Push
 * writes the position worked out here, and both measure from AnchorReference. Refresh derives the
 * rect from the parent's, climbing the tree, and remembers it until a shared counter or the
 * hierarchy version moves on. Setters that alter the shape go through ChangeRect, which reads the
 * children against the old rect and then places them against the new one.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace ui {

namespace {
// The layer UI objects are put on.
constexpr int kUiLayer = 5;
// One counter serves all rects. A rect depends on its ancestors and nobody lists its dependants,
// so a change to one makes each remembered rect stale.
unsigned g_rectsVersion = 0;
}  // namespace

RectTransform::RectTransform() {
    RectsChanged();
}

RectTransform::~RectTransform() {
    RectsChanged();
}

// Other rects may hold a raw pointer to this one as their parent; moving the counter on makes
// their next Refresh look it up again.
void RectTransform::OnDestroy() {
    RectsChanged();
}

void RectTransform::RectsChanged() {
    ++g_rectsVersion;
}

RectTransform* RectTransform::Create(std::string name, RectTransform* parent) {
    engine::GameObject* go =
        engine::GameObject::Create(std::move(name), parent ? parent->transform() : nullptr);
    go->SetLayer(kUiLayer);
    RectTransform* rt = go->AddComponent<RectTransform>();
    // Places the Transform at once. Otherwise the first Pull would adopt whatever local position
    // the object has as its anchored position.
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

RectTransform* RectTransform::Of(engine::GameObject* go) {
    if (!go) return nullptr;
    if (RectTransform* rt = go->GetComponent<RectTransform>()) return rt;
    return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRectTransform() const {
    Refresh();
    return parentRect_;
}

Rect RectTransform::LocalRect() const {
    Refresh();
    return localRect_;
}

void RectTransform::Refresh() const {
    const engine::Transform* parent = transform()->Parent();
    const unsigned hierarchy = engine::Transform::HierarchyVersion();
    // A RectTransform destroyed without its OnDestroy (never woken) is still in memory until
    // its object goes, and its destructor clears every remembered rect before then.
    if (known_ && knownUnder_ == parent && knownRects_ == g_rectsVersion &&
        knownHierarchy_ == hierarchy && (!parentRect_ || !parentRect_->IsDestroyed()))
        return;
    parentRect_ = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
    engine::Vector2 parentSize;
    if (parentRect_) parentSize = parentRect_->LocalRect().Size();
    // In a parent 200 wide, anchors 0 and 1 with a size delta of -20 give a width of 180, and a
    // pivot of 0.5 then starts the rect at x = -90. Equal anchors cancel the parent's size and
    // leave the size delta alone.
    const engine::Vector2 size{parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                               parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    localRect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    knownUnder_ = parent;
    knownRects_ = g_rectsVersion;
    knownHierarchy_ = hierarchy;
    known_ = true;
}

engine::Vector2 RectTransform::AnchorReference() const {
    Rect parent;
    if (RectTransform* p = ParentRectTransform()) parent = p->LocalRect();
    // The pivot picks a point between the two anchors: 0.2 and 0.6 with a pivot of 0.5 give 0.4,
    // which in a parent running from -100 to 100 is x = -20. Without a parent rect the result is
    // (0, 0).
    const engine::Vector2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                            anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {parent.x + parent.width * a.x, parent.y + parent.height * a.y};
}

void RectTransform::Pull() const {
    const engine::Vector3 local = transform()->LocalPosition();
    if (pushed_ && local.x == pushedLocal_.x && local.y == pushedLocal_.y) return;
    // Moved through the Transform (or seen for the first time): adopt the new place. Rect
    // changes settle their subtree first, so the reference now is the one it was placed by.
    const engine::Vector2 ref = AnchorReference();
    anchoredPosition_ = {local.x - ref.x, local.y - ref.y};
    pushedLocal_ = local;
    pushed_ = true;
}

void RectTransform::Push() const {
    engine::Transform* t = transform();
    const engine::Vector2 ref = AnchorReference();
    const engine::Vector3 local = t->LocalPosition();
    const engine::Vector3 want{ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, local.z};
    if (want.x != local.x || want.y != local.y) t->SetLocalPosition(want);
    pushedLocal_ = want;
    pushed_ = true;
}

// A child without a RectTransform ends the walk on its branch: rects below it find no parent rect,
// so this one does not affect them.
void RectTransform::SettleChildren() const {
    for (engine::Transform* child : transform()->Children())
        if (const RectTransform* rt = child->gameObject()->GetComponent<RectTransform>()) {
            rt->Pull();
            rt->SettleChildren();
        }
}

void RectTransform::PushChildren() const {
    for (engine::Transform* child : transform()->Children())
        if (const RectTransform* rt = child->gameObject()->GetComponent<RectTransform>()) {
            rt->Push();
            rt->PushChildren();
        }
}

template <class F>
void RectTransform::ChangeRect(F&& change) {
    // The children's places depend on this rect: take in any direct moves of theirs against
    // the old rect before it changes, then lay them out against the new one.
    SettleChildren();
    Pull();
    const std::array<float, 8> before = Shape();
    change();
    // Setting what is there already (a marker sized every frame) keeps every remembered rect:
    // they were worked out from these very values. Compared bit for bit, so that even a zero
    // that changes sign counts as a change.
    const std::array<float, 8> after = Shape();
    if (std::memcmp(before.data(), after.data(), sizeof before) != 0) RectsChanged();
    // Needed even when the shape is the same, because Place and Stretch also set the anchored
    // position inside the change.
    Push();
    PushChildren();
}

std::array<float, 8> RectTransform::Shape() const {
    return {anchorMin_.x, anchorMin_.y, anchorMax_.x, anchorMax_.y,
            pivot_.x,     pivot_.y,     sizeDelta_.x, sizeDelta_.y};
}

void RectTransform::UpdateLocalLayout() const {
    if (!ParentRectTransform())
        if (Canvas* canvas = gameObject()->GetComponent<Canvas>()) canvas->ApplyScreen();
    // Pull first keeps a direct move from being overwritten. When there was none, Push still
    // corrects the place for a changed parent rect.
    Pull();
    Push();
}

void RectTransform::UpdateLayout() const {
    if (RectTransform* parent = ParentRectTransform()) parent->UpdateLayout();
    UpdateLocalLayout();
}

engine::Vector2 RectTransform::AnchoredPosition() const {
    Pull();
    return anchoredPosition_;
}

void RectTransform::SetAnchorMin(engine::Vector2 v) {
    ChangeRect([&] { anchorMin_ = v; });
}

void RectTransform::SetAnchorMax(engine::Vector2 v) {
    ChangeRect([&] { anchorMax_ = v; });
}

void RectTransform::SetAnchors(engine::Vector2 min, engine::Vector2 max) {
    ChangeRect([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(engine::Vector2 v) {
    ChangeRect([&] { pivot_ = v; });
}

void RectTransform::SetSizeDelta(engine::Vector2 v) {
    ChangeRect([&] { sizeDelta_ = v; });
}

void RectTransform::SetAnchoredPosition(engine::Vector2 v) {
    Pull();
    anchoredPosition_ = v;
    Push();
}

void RectTransform::SetSize(engine::Vector2 size) {
    engine::Vector2 parentSize;
    if (RectTransform* p = ParentRectTransform()) parentSize = p->LocalRect().Size();
    // The sum in Refresh turned round: 150 wide in a parent of 200 with anchors 0 and 1 needs a
    // size delta of -50.
    SetSizeDelta({size.x - parentSize.x * (anchorMax_.x - anchorMin_.x),
                  size.y - parentSize.y * (anchorMax_.y - anchorMin_.y)});
}

void RectTransform::Place(engine::Vector2 anchor, engine::Vector2 anchoredPosition,
                          engine::Vector2 size) {
    ChangeRect([&] {
        anchorMin_ = anchorMax_ = anchor;
        sizeDelta_ = size;
        anchoredPosition_ = anchoredPosition;
    });
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    ChangeRect([&] {
        anchorMin_ = {0, 0};
        anchorMax_ = {1, 1};
        sizeDelta_ = {-(left + right), -(bottom + top)};
        // Insets of 10 left and 30 right with a pivot of 0.5 make the rect 40 narrower than its
        // parent and the anchored x 10 - 20 = -10. The current pivot is built into this, so a
        // later SetPivot moves the edges away from the insets.
        anchoredPosition_ = {left - pivot_.x * (left + right), bottom - pivot_.y * (bottom + top)};
    });
}

engine::Vector3 RectTransform::LocalScale() const {
    return transform()->LocalScale();
}

void RectTransform::SetLocalScale(engine::Vector3 s) {
    transform()->SetLocalScale(s);
}

std::array<engine::Vector3, 4> RectTransform::WorldCorners() const {
    UpdateLayout();
    const Rect r = LocalRect();
    const engine::Transform* t = transform();
    return {t->TransformPoint({r.XMin(), r.YMin(), 0}), t->TransformPoint({r.XMin(), r.YMax(), 0}),
            t->TransformPoint({r.XMax(), r.YMax(), 0}), t->TransformPoint({r.XMax(), r.YMin(), 0})};
}

Rect RectTransform::ScreenRect() const {
    const auto c = WorldCorners();
    // Rotation or a negative scale can bring any corner to an extreme, so all four are compared.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace ui
