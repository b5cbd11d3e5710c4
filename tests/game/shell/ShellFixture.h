#pragma once

// The game booted with its services as the shell sees it: the loading scene with its loading
// picture and, online, the consent screen, then the main scene with the options menu.

#include <gtest/gtest.h>

#include <string>

#include "game/data/Config.h"
#include "game/data/ConfigData.h"
#include "game/data/Data.h"
#include "game/shell/GDPR_UI.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/OptionMenu.h"
#include "platform/engine/Time.h"
#include "platform/sdk/Haptics.h"
#include "platform/sdk/UrlOpener.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/game/services/ServicesFixture.h"

class ShellFixture : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        QuickAds();
        // links are opened by a program that does nothing; the log says what was opened
        sdk::UrlOpener::SetOpener("true");
    }
    void TearDown() override {
        ServicesFixture::TearDown();
        sdk::UrlOpener::SetOpener("xdg-open");
        ThirdParty::ConfigData::ClearRunOverrides();
        sdk::Analytics::SetAnalyticsCollectionEnabled(true);
    }

    // The remote source answers that the region asks for consent (or not).
    void ServeRegion(bool asksForConsent) {
        Serve(asksForConsent ? R"({"is_gdpr_countries":true})" : "{}");
    }
    // Frames until the fetch has finished; false when it does not within `frames`.
    bool UntilFetched(int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (Manager() && Manager()->IsFetchFirebase()) return true;
            Frames(1);
        }
        return Manager() && Manager()->IsFetchFirebase();
    }
    std::string Scene() const { return rt->ActiveSceneName(); }

    template <class T>
    T* Find() const {
        return rt->FindObjectOfType<T>(true);
    }
    HyperCasualTemplate::GDPR_UI* Consent() const { return Find<HyperCasualTemplate::GDPR_UI>(); }
    HyperCasualTemplate::OptionMenu* Menu() const {
        return Find<HyperCasualTemplate::OptionMenu>();
    }
    static bool Shown(const ui::CanvasGroup* group) {
        return group && group->Alpha() > 0 && group->Interactable() && group->BlocksRaycasts();
    }
    static ui::Buttons::PressResult Press(const char* name) { return ui::Buttons::Press(name); }
    bool Opened(const std::string& url) const {
        return logs.Contains(engine::LogLevel::Info, "Opening " + url);
    }
};
