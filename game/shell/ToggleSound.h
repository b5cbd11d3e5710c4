#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/rx/Subscription.h"

namespace audio {
class AudioSource;
}

namespace HyperCasualTemplate {

class OptionMenu;

// Mutes the audio source on its object while sound is switched off, from the start and on
// every change of the options menu's sound switch, so what is sounding stops at once too.
class ToggleSound : public engine::Component {
public:
    OptionMenu* optionMenu = nullptr;

    audio::AudioSource* Source() const { return m_Source; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    engine::Routine SubscribeNextFrame();

    audio::AudioSource* m_Source = nullptr;
    rx::Subscription m_Subscription;
};

}  // namespace HyperCasualTemplate
