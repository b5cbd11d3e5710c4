/*
 * Runs the consent screen: it decides whether to ask, drives the pages and switches, and hands the
 * outcome to analytics and the ad mediation. Awake makes the decision and publishes it in
 * m_IsShowGdpr, which the loading routine polls; Start then prepares the switches and pages. The
 * consents and the check state are kept in Data, so the switches write there first and
 * ApplyConsent reads them back. SupportThat closes the screen and lets loading go on.
 */
#include "game/shell/GDPR_UI.h"

#include <algorithm>

#include "game/data/Config.h"
#include "game/data/ConfigData.h"
#include "game/data/Data.h"
#include "game/ui/UiTrace.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/UrlOpener.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"

namespace HyperCasualTemplate {

using ThirdParty::Config;
using ThirdParty::ConfigData;

namespace {

std::string WithProductName(std::string text) {
    static const std::string kSlot = "{0}";
    // Each search starts again at the front, so the loop ends only because kProductName does not
    // itself contain "{0}".
    for (size_t at; (at = text.find(kSlot)) != std::string::npos;)
        text.replace(at, kSlot.size(), GDPR_UI::kProductName);
    return text;
}

bool RegionAsksForConsent() {
    return ConfigData::GetValue<bool>(Config::is_gdpr_countries);
}

}  // namespace

bool GDPR_UI::AnalyticsSupport() {
    return Data::GdprAnalyticsSupport();
}

void GDPR_UI::SetAnalyticsSupport(bool on) {
    Data::SetGdprAnalyticsSupport(on);
}

bool GDPR_UI::Advertising() {
    return Data::GdprAdvertising();
}

void GDPR_UI::SetAdvertising(bool on) {
    Data::SetGdprAdvertising(on);
}

GDPR_UI::GdprCheckState GDPR_UI::CurrentState() {
    return static_cast<GdprCheckState>(Data::GdprCheckState());
}

void GDPR_UI::SetCurrentState(GdprCheckState state) {
    Data::SetGdprCheckState(static_cast<int>(state));
}

void GDPR_UI::ApplyConsent() {
    const bool asked = RegionAsksForConsent();
    sdk::Analytics::SetAnalyticsCollectionEnabled(!asked || AnalyticsSupport());
    sdk::AdMediation::Shared().SetHasUserConsent(!asked || Advertising());
}

void GDPR_UI::Awake() {
    for (ui::Label* label : needChangeProductNames)
        if (label) label->SetText(WithProductName(label->Text()));

    const char* why = nullptr;
    // The first reason that fits is the one logged; a null why means the player is asked.
    if (CurrentState() == GdprCheckState::Agree)
        why = "the player agreed before";
    else if (!RegionAsksForConsent())
        why = "the region does not ask for it";
    else if (isAtt)
        why = "the platform asks instead";
    ShowRoot(why == nullptr);
    // The property starts as false, so without this line the loading routine would not stop for
    // the screen.
    m_IsShowGdpr.SetValue(why == nullptr);
    if (why)
        engine::Log::Info(std::string("Privacy consent not asked: ") + why);
    else
        engine::Log::Info("Privacy consent asked");
    // the platform's prompt decides for the services then, not the saved flags
    if (!isAtt) ApplyConsent();
}

void GDPR_UI::Start() {
    if (toggleAnalyticsSupport) {
        // Set without notifying, so that showing the saved value does not count as a change by the
        // player.
        toggleAnalyticsSupport->SetIsOnWithoutNotify(AnalyticsSupport());
        toggleAnalyticsSupport->OnValueChanged().AddListener([](bool on) {
            SetAnalyticsSupport(on);
            ApplyConsent();
        });
    }
    if (toggleAdvertising) {
        toggleAdvertising->SetIsOnWithoutNotify(Advertising());
        toggleAdvertising->OnValueChanged().AddListener([](bool on) {
            SetAdvertising(on);
            ApplyConsent();
        });
    }
    for (engine::GameObject* page : pages)
        if (page && page != pages.front()) TavrikBattle::UiTrace::SetActive(page, false);
    if (!pages.empty() && pages.front()) {
        TavrikBattle::UiTrace::SetActive(pages.front(), true);
        currentPage = pages.front();
    }
}

int GDPR_UI::CurrentPageIndex() const {
    auto it = std::find(pages.begin(), pages.end(), currentPage);
    return it == pages.end() ? -1 : static_cast<int>(it - pages.begin());
}

void GDPR_UI::ChangeActivePage(int index) {
    if (pages.empty()) return;
    // An index outside the list leads to the first page: with four pages, 4 becomes 0.
    if (index < 0 || index >= static_cast<int>(pages.size())) index = 0;
    if (currentPage) TavrikBattle::UiTrace::SetActive(currentPage, false);
    currentPage = pages[static_cast<size_t>(index)];
    if (currentPage) TavrikBattle::UiTrace::SetActive(currentPage, true);
}

void GDPR_UI::SupportThat() {
    // Pages count from 0, so this is the third one. Returning here leaves the saved state and the
    // screen's visibility as they were.
    if (CurrentPageIndex() == 2 && (!AnalyticsSupport() || !Advertising())) {
        ChangeActivePage(3);
        return;
    }
    SetCurrentState(GdprCheckState::Agree);
    SetAdvertising(true);
    SetAnalyticsSupport(true);
    ShowRoot(false);
    engine::Log::Info("Privacy consent given");
    // Has to follow the setters above, since it reads the saved consents.
    ApplyConsent();
    // Comes last, so whoever reacts to the change finds the consents saved and applied.
    m_IsShowGdpr.SetValue(false);
}

void GDPR_UI::OpenPrivacyPolicy() {
    sdk::UrlOpener::Open(kPrivacyPolicyUrl);
}

// The object stays active and is only made transparent, so raycasts must go off as well or the
// unseen screen would still catch clicks.
void GDPR_UI::ShowRoot(bool shown) {
    if (!root) return;
    root->SetAlpha(shown ? 1.0f : 0.0f);
    root->SetInteractable(shown);
    root->SetBlocksRaycasts(shown);
}

}  // namespace HyperCasualTemplate
