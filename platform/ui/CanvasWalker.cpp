#include "platform/ui/CanvasWalker.h"

#include <algorithm>
#include <typeinfo>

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

namespace {

// What a walk asks of a component, answered once per dynamic type: the walk asks each of its
// questions of every component of every object it passes.
enum Role : unsigned char {
    kSafeArea = 1,
    kRect = 2,
    kGroup = 4,
    kLayout = 8,
    kSelectable = 16,
    kGraphic = 32,
};

unsigned RolesOf(engine::Component* c) {
    // Kept by the first thread that walks (the game's), as FastCast keeps its tables.
    static engine::detail::CastMemo memo;
    static const void* const owner = __builtin_thread_pointer();
    return memo.Answer(owner, &typeid(*c), [c] {
        unsigned char roles = 0;
        if (dynamic_cast<SafeArea*>(c)) roles |= kSafeArea;
        if (dynamic_cast<RectTransform*>(c)) roles |= kRect;
        if (dynamic_cast<CanvasGroup*>(c)) roles |= kGroup;
        if (dynamic_cast<LayoutGroup*>(c)) roles |= kLayout;
        if (dynamic_cast<Selectable*>(c)) roles |= kSelectable;
        if (dynamic_cast<Graphic*>(c)) roles |= kGraphic;
        return roles;
    });
}

}  // namespace

void CanvasWalker::Collect(std::vector<Entry>& out) {
    // Cleared before the early return, so a caller never keeps entries from an earlier pass.
    out.clear();
    EventSystem* es = EventSystem::Find();
    if (!es) return;
    // Nested canvases are skipped here because the walk of their root reaches them; their graphics
    // are listed under the root canvas.
    for (Canvas* canvas : es->Canvases())
        if (canvas->IsRootCanvas()) Walk(canvas->gameObject(), canvas, {}, out);
}

void CanvasWalker::Walk(engine::GameObject* go, Canvas* canvas, CanvasGroup::Effect group,
                        std::vector<Entry>& out) {
    if (!go->ActiveInHierarchy() || go->IsDestroyed()) return;
    const auto& components = go->Components();
    // Each component's roles, looked up once. Laying out may add components (by index below,
    // then), never take any away while the walk runs.
    constexpr size_t kKept = 16;
    unsigned char kept[kKept];
    const size_t keptCount = std::min(components.size(), kKept);
    for (size_t i = 0; i < keptCount; ++i)
        kept[i] = static_cast<unsigned char>(RolesOf(components[i].get()));
    auto roles = [&](size_t i) { return i < keptCount ? kept[i] : RolesOf(components[i].get()); };

    for (size_t i = 0; i < components.size(); ++i)
        if (roles(i) & kSafeArea) {
            auto* safe = static_cast<SafeArea*>(components[i].get());
            if (safe->Enabled()) safe->ApplyIfScreenChanged();
        }
    // the first live RectTransform, as GetComponent finds it
    for (size_t i = 0; i < components.size(); ++i)
        if ((roles(i) & kRect) && !components[i]->IsDestroyed()) {
            static_cast<const RectTransform*>(components[i].get())->UpdateLocalLayout();
            break;
        }
    bool grouped = false;
    for (size_t i = 0; i < components.size(); ++i)
        grouped = grouped || (roles(i) & kGroup);
    if (grouped) group = CanvasGroup::Combine(group, go);
    for (size_t i = 0; i < components.size(); ++i) {
        engine::Component* comp = components[i].get();
        if (comp->IsDestroyed() || !comp->Enabled()) continue;
        const unsigned r = roles(i);
        if (r & kLayout) static_cast<LayoutGroup*>(comp)->Apply();
        if (r & kSelectable) static_cast<Selectable*>(comp)->RefreshTint();
        if (r & kGraphic) out.push_back({static_cast<Graphic*>(comp), canvas, group});
    }
    for (engine::Transform* child : go->transform()->Children())
        Walk(child->gameObject(), canvas, group, out);
}

}  // namespace ui
