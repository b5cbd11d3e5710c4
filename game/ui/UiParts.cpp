/*
 * Builds screen parts as trees of rects with images, labels and buttons added to them. Rect and
 * Fill create the bare nodes; Shape, Picture and Text each put one graphic on a Rect, and
 * GlossyButton stacks several Shapes under one face. Nothing is remembered here: the caller gets
 * pointers to the new parts and places further children under them.
 */
#include "game/ui/UiParts.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace TavrikBattle {

using engine::Color;
using engine::Vector2;

ui::RectTransform* UiParts::Canvas(const std::string& name, int sortOrder) {
    ui::RectTransform* canvas = ui::RectTransform::Create(name);
    canvas->gameObject()->AddComponent<ui::Canvas>()->SetSortOrder(sortOrder);
    // fit the width of the reference screen, a little of the height on squat screens
    canvas->gameObject()->AddComponent<ui::CanvasScaler>()->SetMatchWidthOrHeight(0.5f);
    return canvas;
}

ui::RectTransform* UiParts::Rect(const std::string& name, ui::RectTransform* parent, Vector2 anchor,
                                 Vector2 position, Vector2 size) {
    ui::RectTransform* rt = ui::RectTransform::Create(name, parent);
    rt->Place(anchor, position, size);
    return rt;
}

ui::RectTransform* UiParts::Fill(const std::string& name, ui::RectTransform* parent) {
    ui::RectTransform* rt = ui::RectTransform::Create(name, parent);
    rt->Stretch();
    return rt;
}

ui::Image* UiParts::Shape(const std::string& name, ui::RectTransform* parent, Vector2 anchor,
                          Vector2 position, Vector2 size, float radius, Color top, Color bottom,
                          bool shadow) {
    // The shadow is a sibling made before the shape, so that it lies under it. It shares the
    // shape's size and radius and differs in offset, colour and soft edge.
    if (shadow) {
        ui::RectTransform* s =
            Rect(name + "Shadow", parent, anchor, position + UiStyle::ShadowOffset, size);
        auto* img = s->gameObject()->AddComponent<ui::Image>();
        img->SetColor(UiStyle::Shadow);
        img->SetCornerRadius(radius);
        img->SetEdgeSoftness(UiStyle::ShadowSoftness);
        img->SetRaycastTarget(false);
    }
    ui::RectTransform* rt = Rect(name, parent, anchor, position, size);
    auto* img = rt->gameObject()->AddComponent<ui::Image>();
    img->SetColor(top);
    if (!(bottom == top)) img->SetBottomColor(bottom);
    img->SetCornerRadius(radius);
    // Decoration must not catch touches, or it would take them from the button it is drawn on.
    img->SetRaycastTarget(false);
    return img;
}

ui::Image* UiParts::Picture(const std::string& name, ui::RectTransform* parent, Vector2 anchor,
                            Vector2 position, Vector2 size, const std::string& sprite,
                            Color color) {
    ui::RectTransform* rt = Rect(name, parent, anchor, position, size);
    auto* img = rt->gameObject()->AddComponent<ui::Image>();
    img->SetSprite(sprite);
    img->SetColor(color);
    img->SetRaycastTarget(false);
    return img;
}

ui::Label* UiParts::Text(const std::string& name, ui::RectTransform* parent, Vector2 anchor,
                         Vector2 position, Vector2 size, const std::string& text, float fontSize,
                         Color color, Color outline) {
    ui::RectTransform* rt = Rect(name, parent, anchor, position, size);
    auto* label = rt->gameObject()->AddComponent<ui::Label>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetBold(true);
    // The outline grows with the type but never gets thinner than 1.5: size 40 gives 3.6, while
    // size 12 would give 1.08 and is raised to 1.5.
    label->SetOutline(outline, std::max(1.5f, fontSize * UiStyle::OutlineShare));
    label->SetShadow(UiStyle::Shadow, UiStyle::TextShadowShare * fontSize);
    return label;
}

UiParts::ButtonParts UiParts::GlossyButton(const std::string& name, ui::RectTransform* parent,
                                           Vector2 anchor, Vector2 position, Vector2 size,
                                           const UiStyle::ButtonColors& colors) {
    ButtonParts b;
    b.root = Rect(name, parent, anchor, position, size);
    // the touch area: the whole button, invisible
    auto* hit = b.root->gameObject()->AddComponent<ui::Image>();
    hit->SetColor(Color::Clear());
    b.button = b.root->gameObject()->AddComponent<ui::Button>();
    b.face = Fill("Face", b.root);

    // A radius above half the height would not fit the shape, so low buttons become pills: a
    // height of 30 gives 15, a height of 80 keeps the full 22.
    const float radius = std::min(UiStyle::ButtonRadius, size.y * 0.5f);
    const Vector2 mid{0.5f, 0.5f};
    // The layers are made from back to front: shadow, lip, body, gloss. The shadow's offset is
    // counted from the lip, not the body, which puts it 8 + 7 = 15 units below the centre.
    Shape("Shadow", b.face, mid, UiStyle::ShadowOffset + Vector2{0, -UiStyle::ButtonLip}, size,
          radius, UiStyle::Shadow, UiStyle::Shadow)
        ->SetEdgeSoftness(UiStyle::ShadowSoftness);
    Shape("Lip", b.face, mid, {0, -UiStyle::ButtonLip}, size, radius, colors.lip, colors.lip);
    b.body = Shape("Body", b.face, mid, {0, 0}, size, radius, colors.top, colors.bottom);
    // The gloss starts 8% of the height below the top edge and is 42% high, so it ends at the
    // middle of the button. For a 200 x 80 button with radius 22 it is 178 x 33.6, its centre 23.2
    // below the top.
    const Vector2 glossSize{size.x - radius, size.y * 0.42f};
    Shape("Gloss", b.face, {0.5f, 1.0f}, {0, -size.y * 0.08f - glossSize.y * 0.5f}, glossSize,
          glossSize.y * 0.5f, Color{1, 1, 1, UiStyle::GlossAlpha}, Color{1, 1, 1, 0.04f});

    b.button->SetTargetGraphic(b.body);
    b.button->SetTintsWholeWidget(true);
    // Only the face is scaled, so the touch area on the root keeps its size while pressed and the
    // squash does not mix with animations of the root's own scale.
    b.button->SetPressedScale(UiStyle::PressedScale, b.face->transform());
    ui::Selectable::ColorBlock look;
    look.pressed = {0.88f, 0.88f, 0.88f, 1};
    look.disabled = {0.62f, 0.64f, 0.68f, 1};
    b.button->SetColors(look);
    return b;
}

}  // namespace TavrikBattle
