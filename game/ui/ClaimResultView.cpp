/*
 * Maps a UI rectangle to a camera viewport, and separately gives renderers glowing copies of their
 * materials.
 */
#include "game/ui/ClaimResultView.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace TavrikBattle {

void ClaimResultView::Fit() {
    if (!Camera || !Window) return;
    const float w = static_cast<float>(render::Screen::Width());
    const float h = static_cast<float>(render::Screen::Height());
    if (w <= 0 || h <= 0) return;
    const auto px = Window->ScreenRect();
    // The viewport is a share of the screen: a window 540 pixels wide at x 270 on a 1080 pixel
    // screen gives x 0.25 and width 0.5.
    Camera->SetViewportRect({px.x / w, px.y / h, px.width / w, px.height / h});
}

void ClaimResultView::Spotlight(engine::GameObject& root) {
    for (render::Renderer* r : root.GetComponentsInChildren<render::Renderer>(true)) {
        std::vector<std::shared_ptr<render::Material>> lit;
        for (const auto& m : r->sharedMaterials()) {
            if (!m) {
                // An empty slot is kept so that the materials after it stay at their indices.
                lit.push_back(m);
                continue;
            }
            // The glow goes on a clone, so other users of the shared material keep their look.
            auto own = m->Clone();
            const engine::Color c = own->GetColor();
            own->SetColor(render::Shader::kEmissionColor,
                          {c.r * SpotlightShare, c.g * SpotlightShare, c.b * SpotlightShare, 1});
            lit.push_back(own);
        }
        r->SetSharedMaterials(std::move(lit));
    }
}

}  // namespace TavrikBattle
