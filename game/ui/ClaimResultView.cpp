#include "game/ui/ClaimResultView.h"

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace TavrikBattle {

void ClaimResultView::Fit() {
    if (!Camera || !Window) return;
    const float w = static_cast<float>(render::Screen::Width());
    const float h = static_cast<float>(render::Screen::Height());
    if (w <= 0 || h <= 0) return;
    const auto px = Window->ScreenRect();
    Camera->SetViewportRect({px.x / w, px.y / h, px.width / w, px.height / h});
}

}  // namespace TavrikBattle
