/*
 * Projects the stage's two side limits through the main camera on every update and lays a screen
 * band over each. Update decides once whether bands may show at all, then treats both sides alike,
 * the sign in the tuple picking the direction from the stage's centre. Position, height and
 * visibility are worked out afresh each time, so no state is carried between updates.
 */
#include "game/ui/StageLimitMarker.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "game/core/GameManager.h"
#include "game/data/OptionSetting.h"
#include "game/fighters/FrameOrder.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenMetrics.h"

namespace TavrikBattle {

using ThirdParty::OptionSetting;

int StageLimitMarker::ExecutionOrder() const {
    return FrameOrder::Hud;
}

void StageLimitMarker::Update() {
    const render::Camera* camera = render::Camera::Main();
    // the bonus camera looks far past the stage at a bout already won: no limit to warn of
    const GameManager* match = GameManager::Instance;
    const bool bonusView = match && match->BonusCamera && match->BonusCamera->ActiveInHierarchy();
    const bool shown = camera && OptionSetting::XLimitOverGameSet() && !bonusView;
    const float limit = OptionSetting::XLimit();
    const float screenWidth = static_cast<float>(ui::ScreenMetrics::Current().width);
    for (auto [band, glow, side] :
         {std::tuple{Left, LeftGlow, -1.0f}, std::tuple{Right, RightGlow, 1.0f}}) {
        if (!band) continue;
        band->gameObject()->SetActive(shown);
        if (!shown) continue;
        const engine::Vector3 foot = camera->WorldToScreenPoint({side * limit, 0, 0});
        const engine::Vector3 top = camera->WorldToScreenPoint({side * limit, kHeight, 0});
        // a point behind the camera has no place on the screen
        if (foot.z <= 0 || top.z <= 0) {
            band->gameObject()->SetActive(false);
            continue;
        }
        // Projected points are in screen pixels, the margin and the band's size in canvas units;
        // perUnit converts between them. At scale 2 the margin is 68 pixels, so on a screen 1080
        // wide a foot at 1300 is held at 1012, and its glow goes off because onScreen tests the
        // unclamped foot.
        const float perUnit = std::fabs(band->transform()->LossyScale().y);
        const float margin = kEdgeMargin * perUnit;
        const bool onScreen = foot.x >= 0 && foot.x <= screenWidth;
        const float x = std::clamp(foot.x, margin, screenWidth - margin);
        band->transform()->SetPosition({x, foot.y, 0});
        const float height = perUnit > 0 ? (top.y - foot.y) / perUnit : 0;
        band->SetSizeDelta({band->SizeDelta().x, std::max(height, 0.0f)});
        if (glow) glow->gameObject()->SetActive(onScreen);
    }
}

}  // namespace TavrikBattle
