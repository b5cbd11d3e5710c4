#include "game/shell/OpenMenuChecker.h"

#include "game/shell/OptionMenu.h"
#include "platform/engine/Time.h"

namespace HyperCasualTemplate {

void OpenMenuChecker::Awake() {
    if (!optionMenu) return;
    m_Subscription = optionMenu->IsShowObservable().SubscribeChanges(
        [this](const bool& v) { OnChangeIsShow(v); });
}

void OpenMenuChecker::OnDestroy() {
    m_Subscription.Dispose();
    // a scene that goes while the menu is open (a reset from the debug panel) must not leave
    // the next one standing still
    if (m_Paused) engine::Time::SetTimeScale(beforeTimeScale);
}

void OpenMenuChecker::OnChangeIsShow(bool shown) {
    if (shown) {
        beforeTimeScale = engine::Time::TimeScale();
        engine::Time::SetTimeScale(0);
    } else {
        engine::Time::SetTimeScale(beforeTimeScale);
    }
    m_Paused = shown;
}

void OpenMenuChecker::LateUpdate() {
    // after the routines of the frame and before anything moves again
    if (!m_Paused || engine::Time::TimeScale() == 0) return;
    beforeTimeScale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0);
}

}  // namespace HyperCasualTemplate
