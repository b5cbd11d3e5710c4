#include "game/shell/LoadingScreen.h"

#include <algorithm>

#include "game/shell/Loading.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace TavrikBattle {

void LoadingScreen::Start() {
    if (warmUp) StartCoroutine(WarmUp());
}

engine::Routine LoadingScreen::WarmUp() {
    co_await engine::EndOfFrame{};
    warmUp();
}

void LoadingScreen::LateUpdate() {
    // the first frame of a new scene may take long; the fade still shows
    const float dt = std::min(engine::Time::UnscaledDeltaTime(), 1.0f / 30.0f);
    float target = 1.0f;
    if (const HyperCasualTemplate::Loading* l = loading.Get()) {
        target = l->Progress();
        // after the routines of this frame, before the scene switch at its end
        if (l->CurrentStage() == HyperCasualTemplate::Loading::Stage::Switching && !m_Kept) {
            m_Kept = true;
            engine::Runtime::Current().DontDestroyOnLoad(gameObject());
            if (group) group->SetBlocksRaycasts(false);
        }
    }
    m_Shown += (target - m_Shown) * std::min(1.0f, dt * kCatchUp);
    if (fill) fill->SetFillAmount(m_Shown);
    if (!Fading()) return;
    m_Fade -= dt;
    if (group) group->SetAlpha(std::max(0.0f, m_Fade / kFadeSeconds));
    if (m_Fade <= 0) engine::Destroy(gameObject());
}

}  // namespace TavrikBattle
