/*
 * Applies one language's record to a caption's labels and image. Awake remembers the main label's
 * edges and the shadow's shift, and Start asks for the device language. SetLocalize puts the
 * labels back on the remembered edges before it shifts the shadow, so applying another language
 * later does not add a second shift. Without a record nothing is touched.
 */
#include "game/shell/SetLocalizationBase.h"

#include "game/shell/DeviceLanguage.h"
#include "game/shell/LocalizationBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace HyperCasualTemplate {

using engine::Vector2;

// The rect's minimum corner, measured from its anchors: width 200, pivot 0.5 and position 10 give
// x = 10 - 100 = -90.
Vector2 SetLocalizationBase::OffsetMin(const ui::RectTransform& rt) {
    const Vector2 size = rt.SizeDelta(), pivot = rt.Pivot(), pos = rt.AnchoredPosition();
    return {pos.x - size.x * pivot.x, pos.y - size.y * pivot.y};
}

// The opposite corner: the same rect gives x = 10 + 200 * 0.5 = 110.
Vector2 SetLocalizationBase::OffsetMax(const ui::RectTransform& rt) {
    const Vector2 size = rt.SizeDelta(), pivot = rt.Pivot(), pos = rt.AnchoredPosition();
    return {pos.x + size.x * (1 - pivot.x), pos.y + size.y * (1 - pivot.y)};
}

// The inverse of OffsetMin and OffsetMax, keeping the pivot: edges -90 and 110 give width 200 and,
// with pivot 0.5, position -90 + 100 = 10.
void SetLocalizationBase::SetOffsets(ui::RectTransform& rt, Vector2 min, Vector2 max) {
    const Vector2 size{max.x - min.x, max.y - min.y};
    const Vector2 pivot = rt.Pivot();
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition({min.x + size.x * pivot.x, min.y + size.y * pivot.y});
}

void SetLocalizationBase::Awake() {
    if (mainText) {
        if (ui::RectTransform* rt = mainText->rectTransform()) {
            m_OffsetMin = OffsetMin(*rt);
            m_OffsetMax = OffsetMax(*rt);
            m_HasOffsets = true;
        }
    }
    // A distance of 4 becomes the shift (4, -4). It is worked out once, so castShadowDistance has
    // to be set before Awake; a later change has no effect.
    m_ShadowOffset = {castShadowDistance, -castShadowDistance};
}

void SetLocalizationBase::Start() {
    SetLocalize(DeviceLanguage::Get());
}

void SetLocalizationBase::ResetPos() {
    for (ui::Label* label : {mainText, outlineText, castShadowText})
        if (label) label->transform()->SetLocalPosition({0, 0, 0});
}

// Gives all three labels the main label's remembered edges, so they lie exactly over each other.
// If the main label had no rect in Awake, the labels keep their own edges.
void SetLocalizationBase::SetOffsets() {
    if (!m_HasOffsets) return;
    for (ui::Label* label : {mainText, outlineText, castShadowText})
        if (label)
            if (ui::RectTransform* rt = label->rectTransform())
                SetOffsets(*rt, m_OffsetMin, m_OffsetMax);
}

// The text is replaced even by an empty one. An empty font or material name, or a material that
// does not load, leaves the earlier value, which may come from the language applied before.
void SetLocalizationBase::ApplyText(ui::Label* label, int slot, const LocalizationDataBase& record,
                                    const std::string& material) {
    if (!label) return;
    label->SetText(record.uiText.text);
    if (!record.uiText.font.empty()) m_Fonts[slot] = record.uiText.font;
    // a text material is its face colour here
    if (!material.empty())
        if (auto m = render::Material::Load(material)) label->SetColor(m->GetColor());
}

void SetLocalizationBase::SetLocalize(SystemLanguage language) {
    const LocalizationDataBase* record =
        localization ? localization->GetLocalizationData(language) : nullptr;
    if (!record) return;
    ResetPos();
    SetOffsets();
    ApplyText(mainText, 0, *record, record->uiText.mainMaterial);
    ApplyText(outlineText, 1, *record, record->uiText.outlineMaterial);
    ApplyText(castShadowText, 2, *record, record->uiText.castShadowMaterial);
    if (castShadowText)
        if (ui::RectTransform* rt = castShadowText->rectTransform()) {
            // Both corners move by the same amount, so the shadow shifts without changing size.
            const Vector2 min = OffsetMin(*rt), max = OffsetMax(*rt);
            SetOffsets(*rt, {min.x + m_ShadowOffset.x, min.y + m_ShadowOffset.y},
                       {max.x + m_ShadowOffset.x, max.y + m_ShadowOffset.y});
        }
    // A record without an image keeps the sprite already shown.
    if (image && !record->uiImage.empty()) image->SetSprite(record->uiImage);
}

}  // namespace HyperCasualTemplate
