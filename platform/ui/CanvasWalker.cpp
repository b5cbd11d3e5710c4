#include "platform/ui/CanvasWalker.h"

#include "platform/engine/FastCast.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Selectable.h"

namespace ui {

void CanvasWalker::Collect(std::vector<Entry>& out) {
    out.clear();
    EventSystem* es = EventSystem::Find();
    if (!es) return;
    for (Canvas* canvas : es->Canvases())
        if (canvas->IsRootCanvas()) Walk(canvas->gameObject(), canvas, {}, out);
}

void CanvasWalker::Walk(engine::GameObject* go, Canvas* canvas, CanvasGroup::Effect group,
                        std::vector<Entry>& out) {
    if (!go->ActiveInHierarchy() || go->IsDestroyed()) return;
    const auto& components = go->Components();
    for (const auto& c : components)
        if (auto* safe = engine::FastCast<SafeArea>(c.get()); safe && safe->Enabled())
            safe->ApplyIfScreenChanged();
    if (const RectTransform* rt = go->GetComponent<RectTransform>()) rt->UpdateLocalLayout();
    group = CanvasGroup::Combine(group, go);
    // by index: laying out may give an object its missing RectTransform
    for (size_t i = 0; i < components.size(); ++i) {
        engine::Component* comp = components[i].get();
        if (comp->IsDestroyed() || !comp->Enabled()) continue;
        if (auto* layout = engine::FastCast<LayoutGroup>(comp)) layout->Apply();
        if (auto* selectable = engine::FastCast<Selectable>(comp)) selectable->RefreshTint();
        if (auto* graphic = engine::FastCast<Graphic>(comp))
            out.push_back({graphic, canvas, group});
    }
    for (engine::Transform* child : go->transform()->Children())
        Walk(child->gameObject(), canvas, group, out);
}

}  // namespace ui
