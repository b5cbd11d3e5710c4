/*
 * Folds canvas groups from the top of the hierarchy down to one object: alphas multiply, and each
 * flag stays true only while every counted group has it set.
 */
#include "platform/ui/CanvasGroup.h"

#include <cmath>

#include "platform/engine/FastCast.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"

namespace ui {

void CanvasGroup::SetAlpha(float a) {
    // NaN and both infinities become opaque instead of reaching the clamp.
    alpha_ = std::isfinite(a) ? engine::Mathf::Clamp01(a) : 1.0f;
}

CanvasGroup::Effect CanvasGroup::Combine(const Effect& parent, const engine::GameObject* go) {
    Effect e = parent;
    for (const auto& c : go->Components()) {
        const auto* g = engine::FastCast<CanvasGroup>(c.get());
        if (!g || !g->Enabled() || g->IsDestroyed()) continue;
        // Resetting before this group's own values apply gives 0.8, not 0.4, for a group of 0.8
        // under a parent of 0.5.
        if (g->ignoreParentGroups_) e = Effect{};
        e.alpha *= g->alpha_;
        e.interactable = e.interactable && g->interactable_;
        e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts_;
    }
    return e;
}

CanvasGroup::Effect CanvasGroup::EffectOn(const engine::GameObject* go) {
    if (!go) return {};
    const engine::Transform* p = go->transform()->Parent();
    // A group that ignores its parents cuts the walk short, but Combine handles that too.
    return Combine(p ? EffectOn(p->gameObject()) : Effect{}, go);
}

}  // namespace ui
