#pragma once

// The game booted to its first bout with the HUD up, and what the HUD reports: its named
// elements' changes, the analytics events and the bus. Ads load at once and always fill, and
// interstitials come without the interval between them.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/core/GameEventManager.h"
#include "game/core/GameManager.h"
#include "game/data/ConfigData.h"
#include "game/data/Data.h"
#include "game/services/AdDisplay.h"
#include "game/ui/HudManager.h"
#include "game/ui/UITextElement.h"
#include "game/ui/UiTrace.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/Buttons.h"
#include "tests/game/GameBoot.h"

namespace hudtest {

using GameLib::GameEventManager;
using GameLib::GameEventType;
using HyperCasualTemplate::Data;
using TavrikBattle::GameManager;
using TavrikBattle::HudManager;
using TavrikBattle::UiTrace;
using ThirdParty::AdDisplay;

class HudTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override { Boot(1); }
    void TearDown() override { End(); }

    void Boot(int level, int coins = 0) {
        sdk::AdMediation::ResetShared();
        sdk::AdMediationSettings ads;
        ads.loadLatency = 0;
        sdk::AdMediation::Shared().SetSettings(ads);
        sdk::Analytics::Reset();
        rt = gameboot::BootGame(level, 1);
        ThirdParty::ConfigData::SetLocalValue(ThirdParty::Config::AdInterval, 0);
        Data::SetCoin(coins);
        rt->Frames(2, kFrame);  // "Main" is up and its level set up
        Listen();
    }
    void End() {
        UiTrace::SetObserver(nullptr);
        sdk::Analytics::RemoveListener(analyticsListener);
        // the power-up outlives scenes: the next level puts it back to 0 for the next test
        if (GameManager::RewardPowupLevel() != 0 && GameManager::Instance) {
            GameEventManager::SendEvent(GameEventType::CommandNextLevel);
            rt->Frames(1, kFrame);
        }
        gameboot::EndGame(rt);
    }
    void Listen() {
        ui.clear();
        analytics.clear();
        bus.clear();
        UiTrace::SetObserver([this](const UiTrace::Change& c) { ui.push_back(c); });
        sdk::Analytics::RemoveListener(analyticsListener);
        analyticsListener = sdk::Analytics::AddListener(
            [this](const sdk::AnalyticsEvent& e) { analytics.push_back(e); });
        GameEventManager::SetObserver(
            [this](const GameLib::GameEvent& e) { bus.push_back(e.EventType); });
    }

    HudManager& Hud() { return *HudManager::Instance; }
    AdDisplay& Ads() { return AdDisplay::Current(); }
    void Frames(int n) { rt->Frames(n, kFrame); }
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }
    void Send(GameEventType t) { GameEventManager::SendEvent(t); }
    ui::Buttons::PressResult Press(const std::string& name) { return ui::Buttons::Press(name); }

    static bool Shown(const engine::GameObject* go) { return go && go->ActiveInHierarchy(); }
    static bool Shown(const engine::Component* c) { return c && Shown(c->gameObject()); }

    // The bout decided and the result sequence through its logos and interstitial (asked for
    // after the two seconds of the logos, shown 0.2 s later, over at the next frame).
    void Win() {
        Send(GameEventType::CommandStartLevel);
        Send(GameEventType::NotificationDeadEnemy);
        Seconds(kThroughInterstitial);
    }
    void Lose() {
        Send(GameEventType::CommandStartLevel);
        Send(GameEventType::NotificationDeadPlayer);
        Seconds(kThroughInterstitial);
    }
    static constexpr float kThroughInterstitial = 2.3f;
    // After next, the mysterious gauge opens, fills one win's share, closes and goes on.
    static constexpr float kThroughGauge = 2.6f;

    int Count(GameEventType t) const {
        int n = 0;
        for (auto e : bus)
            n += e == t;
        return n;
    }
    int Analytics(const std::string& name) const {
        int n = 0;
        for (const auto& e : analytics)
            n += e.name == name;
        return n;
    }
    // The last text the named element reported.
    std::string LastText(const std::string& name) const {
        std::string out;
        for (const auto& c : ui)
            if (c.name == name && c.kind == UiTrace::Kind::Text) out = c.text;
        return out;
    }

    std::unique_ptr<engine::Runtime> rt;
    std::vector<UiTrace::Change> ui;
    std::vector<sdk::AnalyticsEvent> analytics;
    int analyticsListener = 0;
    std::vector<GameEventType> bus;
};

}  // namespace hudtest
