#include "game/shell/BattleLoading.h"

#include "game/shell/GDPR_UI.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace TavrikBattle {

HyperCasualTemplate::GDPR_UI* Loading::Consent() const {
    return m_Consent.Get();
}

engine::Routine Loading::_InitCheck() {
    co_await WaitForServices();
    if (!m_Online) {
        LoadNextScene();
        co_return;
    }
    // A fetch that failed or ran out of time counts as finished: the screen then goes by the
    // local value of is_gdpr_countries.
    SetStage(Stage::Consent);
    if (gdpr) {
        engine::GameObject* screen = gdpr.Instantiate();
        if (auto* canvas = screen->GetComponentInChildren<ui::Canvas>(true))
            canvas->SetSortOrder(kConsentSortOrder);
        m_Consent = screen->GetComponentInChildren<HyperCasualTemplate::GDPR_UI>(true);
    }
    co_await engine::NextFrame{};
    while (m_Consent && m_Consent->IsShowGdpr())
        co_await engine::NextFrame{};
    LoadNextScene();
}

}  // namespace TavrikBattle
