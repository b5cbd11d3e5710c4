#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/rx/Subject.h"

namespace engine {
class GameObject;
}
namespace ui {
class CanvasGroup;
class Label;
class Toggle;
}  // namespace ui

namespace HyperCasualTemplate {

// The privacy-consent screen, shown by the loading scene before the game starts in regions
// where the remote setting is_gdpr_countries asks for it, and never again once the player
// agreed. It decides when it is created; its pages, and which buttons lead to which page, are
// the scene's. Two pages have fixed roles: the agree button on page 2 (the data settings,
// with the two switches) leads on to page 3 while either switch is off, and the agree button
// anywhere else stores both consents and closes the screen.
//
// The saved consents are what analytics collection and the ad mediation go by while the
// region asks for consent (ApplyConsent): switching one off on page 2 holds it back until
// the player agrees.
class GDPR_UI : public engine::Component {
public:
    enum class GdprCheckState { NotRead = 0, ManageDataSettings = 1, Agree = 2 };

    // The app's name in the labels that name it ({0}).
    static constexpr const char* kProductName = "Tavrik";
    // The publisher's privacy policy, as the consent screen links it.
    static constexpr const char* kPrivacyPolicyUrl = "https://tavrik.example/privacy/consent";

    ui::CanvasGroup* root = nullptr;
    ui::Toggle* toggleAnalyticsSupport = nullptr;
    ui::Toggle* toggleAdvertising = nullptr;
    std::vector<ui::Label*> needChangeProductNames;
    std::vector<engine::GameObject*> pages;
    engine::GameObject* currentPage = nullptr;
    bool isAtt = false;  // the platform's own tracking prompt stands in for this screen

    bool IsShowGdpr() const { return m_IsShowGdpr.Value(); }
    rx::ReactiveProperty<bool>& OnChangeIsShowGdpr() { return m_IsShowGdpr; }

    // Bound to the screen's buttons.
    void ChangeActivePage(int index);
    void SupportThat();
    void OpenPrivacyPolicy();

    // The saved consent.
    static bool AnalyticsSupport();
    static void SetAnalyticsSupport(bool on);
    static bool Advertising();
    static void SetAdvertising(bool on);
    static GdprCheckState CurrentState();
    static void SetCurrentState(GdprCheckState state);

    // Hands the saved consents to analytics and the ad mediation: outside the regions that
    // ask for consent both run as before; inside, each runs on its consent.
    static void ApplyConsent();

    // The index of currentPage in pages, or -1.
    int CurrentPageIndex() const;

    void Awake() override;
    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void ShowRoot(bool shown);

    rx::ReactiveProperty<bool> m_IsShowGdpr{false};
};

}  // namespace HyperCasualTemplate
