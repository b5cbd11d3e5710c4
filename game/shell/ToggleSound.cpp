/*
 * Takes the audio source in Awake, mutes it in Start if sound is off, and one frame later follows
 * the menu's sound switch until the component is destroyed.
 */
#include "game/shell/ToggleSound.h"

#include "game/data/Data.h"
#include "game/shell/OptionMenu.h"
#include "platform/audio/AudioSource.h"

namespace HyperCasualTemplate {

void ToggleSound::Awake() {
    m_Source = GetComponent<audio::AudioSource>();
}

void ToggleSound::Start() {
    if (m_Source && !Data::IsSoundOn()) m_Source->SetMute(true);
    StartCoroutine(SubscribeNextFrame());
}

engine::Routine ToggleSound::SubscribeNextFrame() {
    // the menu sets its switches up before its first frame
    co_await engine::NextFrame{};
    // Without a menu the mute state set in Start simply stays.
    if (!optionMenu) co_return;
    m_Subscription = optionMenu->IsSoundOnObservable().Subscribe([this](const bool& on) {
        if (m_Source) m_Source->SetMute(!on);
    });
}

void ToggleSound::OnDestroy() {
    // The callback holds this component's pointer, so it must not outlive it.
    m_Subscription.Dispose();
}

}  // namespace HyperCasualTemplate
