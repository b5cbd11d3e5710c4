/*
 * Builds the prefab for one row of the settings list. The build function ties the row to its
 * parent's top edge and has AddLabel make three labels whose spans together cover the row's width,
 * 0 to 1, then keeps them on the component so that their texts can be set later.
 */
#include "game/debug/CheckRemoteConfigItem.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace TavrikBattle {

namespace {

ui::Label* AddLabel(ui::RectTransform* row, const char* name, float from, float to,
                    ui::Alignment alignment, engine::Color color, float size) {
    ui::RectTransform* rt = ui::RectTransform::Create(name, row);
    rt->SetAnchors({from, 0}, {to, 1});
    // The anchors already stretch the label over its column, so the size is relative: 8 units
    // narrower than the column, which keeps neighbouring texts apart.
    rt->SetSizeDelta({-8, 0});
    auto* label = rt->gameObject()->AddComponent<ui::Label>();
    label->SetAlignment(alignment);
    label->SetColor(color);
    label->SetFontSize(size);
    label->SetRichText(false);  // values are shown as they are, tags and all
    return label;
}

}  // namespace

engine::Prefab CheckRemoteConfigItem::Template(float height) {
    return engine::Prefab("CheckRemoteConfigItem", [height](engine::GameObject& root) {
        ui::RectTransform* row = ui::RectTransform::Of(&root);
        row->SetAnchors({0, 1}, {1, 1});
        row->SetPivot({0.5f, 1});
        row->SetSizeDelta({0, height});
        auto* item = root.AddComponent<CheckRemoteConfigItem>();
        // Text scales with the row: a height of 50 gives 31, and 26.35 for the source label.
        const float text = height * 0.62f;
        item->key =
            AddLabel(row, "key", 0.0f, 0.52f, ui::Alignment::MiddleLeft, {1, 1, 1, 1}, text);
        item->value = AddLabel(row, "value", 0.52f, 0.82f, ui::Alignment::MiddleLeft,
                               {1.0f, 0.86f, 0.45f, 1}, text);
        item->source = AddLabel(row, "source", 0.82f, 1.0f, ui::Alignment::MiddleRight,
                                {0.6f, 0.8f, 1.0f, 1}, text * 0.85f);
    });
}

}  // namespace TavrikBattle
