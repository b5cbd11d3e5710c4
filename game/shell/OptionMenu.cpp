/*
 * Wires the options panel's buttons and toggles to the saved settings, the browser and two
 * observables. Show and Hide both go through SetShown, which changes the panel first and then
 * publishes the new state. Each widget is optional: a null pointer just leaves its part out.
 */
#include "game/shell/OptionMenu.h"

#include "game/data/Data.h"
#include "platform/engine/Log.h"
#include "platform/sdk/Haptics.h"
#include "platform/sdk/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"

namespace HyperCasualTemplate {

void OptionMenu::Start() {
    Hide();
    // The listeners that need the menu hold a Ref and test it, so a click that comes after the
    // menu is gone does nothing to it.
    engine::Ref<OptionMenu> self(this);
    if (buttonOpen)
        buttonOpen->OnClick().AddListener([self] {
            if (self) self->Show();
        });
    if (buttonClose)
        buttonClose->OnClick().AddListener([self] {
            if (self) self->Hide();
        });
    if (toggleSound) {
        // Shows the saved value without notifying, so setting up the menu neither saves nor
        // announces a change.
        toggleSound->SetIsOnWithoutNotify(Data::IsSoundOn());
        toggleSound->OnValueChanged().AddListener([self](bool on) {
            Data::SetIsSoundOn(on);
            engine::Log::Info(on ? "Sound on" : "Sound off");
            if (self) self->m_IsSoundOn.OnNext(on);
        });
    }
    if (toggleVibration) {
        toggleVibration->SetIsOnWithoutNotify(Data::IsVibrationOn());
        toggleVibration->OnValueChanged().AddListener([](bool on) {
            // a buzz tells the player what they switched on
            if (on && !Data::IsVibrationOn()) sdk::Haptics::Play(sdk::HapticTypes::MediumImpact);
            // Saved after the test above, which needs the old value to tell a real switch from off
            // to on.
            Data::SetIsVibrationOn(on);
            engine::Log::Info(on ? "Vibration on" : "Vibration off");
        });
    }
    if (buttonPrivacy)
        buttonPrivacy->OnClick().AddListener([] { sdk::UrlOpener::Open(kPrivacyPolicyUrl); });
    if (buttonTerms) buttonTerms->OnClick().AddListener([] { sdk::UrlOpener::Open(kTermsUrl); });
}

void OptionMenu::Show() {
    SetShown(true);
}

void OptionMenu::Hide() {
    SetShown(false);
}

void OptionMenu::SetShown(bool shown) {
    if (canvasGroup) {
        canvasGroup->SetAlpha(shown ? 1.0f : 0.0f);
        canvasGroup->SetInteractable(shown);
        canvasGroup->SetBlocksRaycasts(shown);
    }
    // Must come before SetValue, which overwrites the state compared here. The Hide in Start logs
    // nothing while m_IsShow still has its initial false.
    if (shown != m_IsShow.Value()) engine::Log::Info(shown ? "Options opened" : "Options closed");
    m_IsShow.SetValue(shown);
}

}  // namespace HyperCasualTemplate
