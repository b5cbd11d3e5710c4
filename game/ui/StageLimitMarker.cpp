#include "game/ui/StageLimitMarker.h"

#include <cmath>

#include "game/data/OptionSetting.h"
#include "game/fighters/FrameOrder.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace TavrikBattle {

using ThirdParty::OptionSetting;

int StageLimitMarker::ExecutionOrder() const {
    return FrameOrder::Hud;
}

void StageLimitMarker::Update() {
    const render::Camera* camera = render::Camera::Main();
    const bool shown = camera && OptionSetting::XLimitOverGameSet();
    const float limit = OptionSetting::XLimit();
    for (auto [band, side] : {std::pair{Left, -1.0f}, std::pair{Right, 1.0f}}) {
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
        band->transform()->SetPosition({foot.x, foot.y, 0});
        const float perUnit = std::fabs(band->transform()->LossyScale().y);
        const float height = perUnit > 0 ? (top.y - foot.y) / perUnit : 0;
        band->SetSizeDelta({band->SizeDelta().x, std::max(height, 0.0f)});
    }
}

}  // namespace TavrikBattle
