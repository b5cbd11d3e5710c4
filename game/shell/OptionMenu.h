#pragma once

#include "platform/engine/Component.h"
#include "platform/rx/Subject.h"

namespace ui {
class Button;
class CanvasGroup;
class Toggle;
}  // namespace ui

namespace HyperCasualTemplate {

// The options menu, opened by its own button on the game screen: the sound and vibration
// switches (saved as they change, and in effect at once), and links to the publisher's
// privacy policy and terms in the browser. While it is shown the game stands still
// (OpenMenuChecker); ToggleSound mutes the game's sound source when sound is switched off.
class OptionMenu : public engine::Component {
public:
    static constexpr const char* kPrivacyPolicyUrl = "https://tavrik.example/privacy";
    static constexpr const char* kTermsUrl = "https://tavrik.example/terms";

    ui::CanvasGroup* canvasGroup = nullptr;  // the menu panel
    ui::Button* buttonOpen = nullptr;
    ui::Button* buttonClose = nullptr;
    ui::Toggle* toggleSound = nullptr;
    ui::Toggle* toggleVibration = nullptr;
    ui::Button* buttonPrivacy = nullptr;
    ui::Button* buttonTerms = nullptr;

    bool IsShow() const { return m_IsShow.Value(); }
    rx::ReactiveProperty<bool>& IsShowObservable() { return m_IsShow; }
    // Every change of the sound switch.
    rx::Subject<bool>& IsSoundOnObservable() { return m_IsSoundOn; }

    void Show();
    void Hide();

    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void SetShown(bool shown);

    rx::ReactiveProperty<bool> m_IsShow{false};
    rx::Subject<bool> m_IsSoundOn;
};

}  // namespace HyperCasualTemplate
