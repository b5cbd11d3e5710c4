/*
 * Plays complete rounds of the game without a window and checks what the player would see and keep
 * afterwards. Each test writes a script of timed sends, button presses and ad answers, runs it
 * through the shared fixture, and reads the trace: ui lines for the widgets, ad and analytics
 * lines for the calls made, scene lines for reloads, and the end line for the saved data. Coins,
 * level and gauge start from an empty data folder, so the expected numbers follow from the script
 * alone. A time in a script is game time, and the run must last long enough for the last press to
 * take effect.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/SimRunFixture.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Whole loops of the game through the real simulator: bouts decided, offers pressed, ads
// answered, scenes reloaded; read back from the trace.
class SimHudTest : public SimRunFixture {
protected:
    // The kind becomes part of the folder name, which keeps these runs apart from those of other
    // fixtures built on the same base.
    SimHudTest() : SimRunFixture("simhud") {}

    std::vector<json> Sim(const std::string& script, double seconds,
                          const std::string& extra = "") {
        // The extra arguments come after the duration, so a test can add setting overrides without
        // repeating the common options.
        return RunSim(script, "--seconds " + std::to_string(seconds) + " " + extra);
    }
    // Needs a trace whose last line holds the end report; at() throws if it does not. The
    // reference points into the trace, so the trace must outlive it.
    static const json& End(const std::vector<json>& trace) { return trace.back().at("end"); }
    // Narrows the ui lines of one widget to those that report a given member, such as "text",
    // "active" or "interactable". The result keeps trace order, so back() is the widget's latest
    // reported state.
    static std::vector<json> Ui(const std::vector<json>& trace, const std::string& name,
                                const char* what) {
        std::vector<json> out;
        for (const auto& l : Lines(trace, "ui", name))
            if (l.contains(what)) out.push_back(l);
        return out;
    }
    static bool Warned(const std::vector<json>& trace, const std::string& text) {
        // Looks for the text anywhere in a warning, so a test can leave out the rest of the
        // message.
        for (const auto& l : Lines(trace, "log", "warning"))
            if (l["text"].get<std::string>().find(text) != std::string::npos) return true;
        return false;
    }
};

// The first bout won by the scripted death, its offers up from 3 s on.
constexpr const char* kWin = R"({"t":0.5,"send":"CommandStartLevel"})"
                             "\n"
                             R"({"t":1.0,"send":"NotificationDeadEnemy"})"
                             "\n";
// Same timing as the win script, so a test can add presses from 4 s on in either case.
constexpr const char* kLose = R"({"t":0.5,"send":"CommandStartLevel"})"
                              "\n"
                              R"({"t":1.0,"send":"NotificationDeadPlayer"})"
                              "\n";

TEST_F(SimHudTest, AWatchedRewardAdThenNextPaysThreeTimesTheCoinsAndStartsLevelTwo) {
    // The ad line stands before the press at the same time, so that the answer is in place when
    // the button asks for the video.
    const auto trace = Sim(std::string(kWin) + R"({"t":4.0,"ad":"watched"})"
                                               "\n"
                                               R"({"t":4.0,"press":"RewardCoinAdButton"})"
                                               "\n"
                                               R"({"t":5.0,"press":"OnClickNextButton"})"
                                               "\n",
                           8);  // the mysterious gauge fills between the press and level 2
    const auto ads = Lines(trace, "ad");
    // The first ad is the interstitial at the end of the level, refused for coming too early; the
    // second is the one the button asked for. The refusal of the first must not stop the second.
    ASSERT_EQ(ads.size(), 2u);
    EXPECT_EQ(ads[0]["ad"], "interstitial");
    EXPECT_EQ(ads[0]["placement"], "level_end");
    EXPECT_EQ(ads[0]["answer"], "failed");
    EXPECT_EQ(ads[0]["reason"], "interval") << "3 s into the run, inside the 10 s interval";
    EXPECT_EQ(ads[1]["ad"], "rewarded");
    EXPECT_EQ(ads[1]["placement"], "append_coin");
    EXPECT_EQ(ads[1]["answer"], "watched") << "the default answer";
    EXPECT_FALSE(ads[1].contains("reason"));
    EXPECT_EQ(Ui(trace, "RewardCoin", "text").back()["text"], "<sprite=11><sprite=15><sprite=10>");
    // The win is worth 50 coins, as the closed-ad test shows, and the watched ad makes it 3 x 50 =
    // 150.
    EXPECT_EQ(End(trace)["data"]["Coin"], 150);
    EXPECT_EQ(End(trace)["level"], 2);
    // One scene line for the first load and one for the reload that starts level 2.
    EXPECT_EQ(Lines(trace, "scene", "Main").size(), 2u) << "the sim ran on into level 2";
    EXPECT_EQ(Ui(trace, "LevelCounter", "text").back()["text"], "<sprite=20> <sprite=2>");
    EXPECT_EQ(Lines(trace, "analytics", "dad_play_reward").size(), 1u);
}

TEST_F(SimHudTest, AClosedRewardAdPaysThePlainCoinsAndTheOfferStays) {
    // the second press comes when the next video has loaded (half a second after the first)
    const auto trace = Sim(std::string(kWin) + R"({"t":4.0,"ad":"closed"})"
                                               "\n"
                                               R"({"t":4.0,"press":"RewardCoinAdButton"})"
                                               "\n"
                                               R"({"t":5.0,"press":"RewardCoinAdButton"})"
                                               "\n"
                                               R"({"t":5.5,"press":"OnClickNextButton"})"
                                               "\n",
                           8.5);
    const auto ads = Lines(trace, "ad", "rewarded");
    ASSERT_EQ(ads.size(), 2u) << "pressed twice: still there after the first";
    EXPECT_EQ(ads[1]["answer"], "closed");
    // Two closed videos add nothing to the 50 coins of the win, and the level still advances.
    EXPECT_EQ(End(trace)["data"]["Coin"], 50);
    EXPECT_EQ(End(trace)["level"], 2);
}

TEST_F(SimHudTest, AnAdThatLastsHoldsTheGameStill) {
    // The ad line has to come before the win so that its two-second length applies to the
    // interstitial. With the interval set to 0 that ad is shown instead of being refused.
    const auto trace = Sim(std::string(R"({"t":0.0,"ad":"watched","seconds":2})"
                                       "\n") +
                               kWin,
                           5, "--set AdInterval=0");
    const auto ad = Lines(trace, "ad", "interstitial");
    ASSERT_EQ(ad.size(), 1u);
    // asked for at 3 s of game time, shown at 3.2, answered 2 real seconds later at the same
    // game time
    EXPECT_EQ(ad[0]["answer"], "watched");
    EXPECT_NEAR(ad[0]["t"].get<double>(), 3.2, 0.02);
    const auto offer = Ui(trace, "RewardCoin", "active");
    ASSERT_FALSE(offer.empty());
    // The offer's last change of visibility may not come before the frame in which the ad was
    // answered.
    EXPECT_GE(offer.back()["f"].get<int>() - ad[0]["f"].get<int>(), 0);
    // Frames go on counting while game time stands still. 3.2 s is frame 192 and two held seconds
    // add about 120, giving 312; the bound of 302 leaves ten frames of slack.
    EXPECT_GT(ad[0]["f"].get<int>(), 3.2 * 60 + 110) << "about two seconds of frames on hold";
}

TEST_F(SimHudTest, PowerUpRetriesRetryTheSameLevelUntilTheyAreUsedUp) {
    // lose four times; the first three are retried with the power-up ad watched
    std::string script;
    // Bout n starts at 5n seconds: the fight begins at +0.5, the loss comes at +1.0 and the retry
    // at +4.0. The fourth bout gets no press, and the final t of 20 becomes the length of the run.
    double t = 0;
    for (int bout = 0; bout < 4; ++bout) {
        script += R"({"t":)" + std::to_string(t + 0.5) +
                  R"(,"send":"CommandStartLevel"})"
                  "\n";
        script += R"({"t":)" + std::to_string(t + 1.0) +
                  R"(,"send":"NotificationDeadPlayer"})"
                  "\n";
        if (bout < 3)
            script += R"({"t":)" + std::to_string(t + 4.0) +
                      R"(,"press":"RewardPowupRetry"})"
                      "\n";
        t += 5;
    }
    const auto trace = Sim(script, t);
    const auto powups = Lines(trace, "analytics", "reward_powup");
    ASSERT_EQ(powups.size(), 3u);
    // The reported value counts the retries, from 1 for the first to 3 for the third.
    EXPECT_EQ(powups[0]["params"]["value"], 1);
    EXPECT_EQ(powups[2]["params"]["value"], 3);
    EXPECT_EQ(End(trace)["level"], 1) << "always the same level";
    // The first load and three retries make four scene lines; the fourth loss is left unanswered,
    // so it adds none.
    EXPECT_EQ(Lines(trace, "scene", "Main").size(), 4u);
    // the fourth loss offers the plain continue only
    const auto retry = Ui(trace, "RewardPowupRetry", "active");
    const auto cont = Ui(trace, "ContinueButton", "active");
    ASSERT_FALSE(cont.empty());
    // The last report of each button tells what is on screen when the run ends, whatever was shown
    // in the earlier bouts.
    EXPECT_EQ(cont.back()["active"], true);
    EXPECT_EQ(retry.back()["active"], false);
}

TEST_F(SimHudTest, UpgradesAreOfferedWhenAffordableAndPressesExplainThemselves) {
    // level 2 starts 2.5 s after next, once the mysterious gauge has filled
    const auto trace = Sim(std::string(kWin) + R"({"t":4.0,"press":"OnClickNextButton"})"
                                               "\n"
                                               R"({"t":7.0,"press":"UpButtonAtk"})"
                                               "\n"
                                               R"({"t":7.5,"press":"UpButtonAtk"})"
                                               "\n"
                                               R"({"t":8.0,"press":"ContinueButton"})"
                                               "\n"
                                               R"({"t":8.1,"press":"Nope"})"
                                               "\n",
                           8.5);
    // 50 coins on level 2: the first attack level costs 20 (the button is offered, as it is
    // made), the second 50, out of reach
    const auto flags = Ui(trace, "UpButtonAtk", "interactable");
    // Only two reports are expected because the button is created interactable: on level 2, with
    // 50 coins, it stays as made and nothing is reported until the purchase.
    ASSERT_EQ(flags.size(), 2u);
    EXPECT_EQ(flags[0]["interactable"], false) << "no coins on the first start screen";
    EXPECT_EQ(flags[1]["interactable"], false) << "after the purchase";
    // The second report must follow the second load of Main, which ties it to the purchase on
    // level 2 and not to the first start screen.
    EXPECT_GT(flags[1]["f"].get<int>(), Lines(trace, "scene", "Main")[1]["f"].get<int>());
    EXPECT_EQ(End(trace)["data"]["AtkLevel"], 2);
    // The first press takes 20 of the 50 coins and raises the level from 1 to 2. The remaining 30
    // do not cover the next price of 50, so the second press is refused.
    EXPECT_EQ(End(trace)["data"]["Coin"], 30);
    EXPECT_TRUE(Warned(trace, "script line 5: press UpButtonAtk: not interactable"));
    EXPECT_TRUE(Warned(trace, "script line 6: press ContinueButton: inactive"));
    EXPECT_TRUE(Warned(trace, "script line 7: press Nope: not found"));
    EXPECT_EQ(Lines(trace, "analytics", "powup_atk").size(), 1u);
}

TEST_F(SimHudTest, AFailedPowerUpAdStillRetries) {
    const auto trace = Sim(std::string(kLose) + R"({"t":3.5,"ad":"failed"})"
                                                "\n"
                                                R"({"t":4.0,"press":"OnClickRewardPowupRetry"})"
                                                "\n",
                           5);
    // No reward is logged for a failed ad, yet the scene loads a second time on the same level, so
    // the player is not stuck.
    EXPECT_TRUE(Lines(trace, "analytics", "reward_powup").empty());
    EXPECT_EQ(Lines(trace, "ad", "rewarded")[0]["answer"], "failed");
    EXPECT_EQ(Lines(trace, "scene", "Main").size(), 2u);
    EXPECT_EQ(End(trace)["level"], 1);
}

// Three won bouts at the default shares fill the gauge past 100: the offer of the first secret
// skin, claimed or cancelled as the script says, and the rest of the percentage saved.
TEST_F(SimHudTest, ThreeWinsFillTheMysteriousGaugeAndTheAdDecidesTheSkin) {
    std::string script;
    for (int bout = 0; bout < 3; ++bout) {
        // The start time is put together as text: "10" followed by ".5" gives 10.5 and, for the
        // first bout, "0" gives 0.5.
        const std::string t0 = std::to_string(bout * 10);
        script += R"({"t":)" + t0 +
                  R"(.5,"press":"StartInfo"})"
                  "\n";
        script += R"({"t":)" + t0 +
                  R"(.9,"send":"NotificationDeadEnemy"})"
                  "\n";
    }
    // These presses at 4, 14 and 24 s are written after the lines of all three bouts, so the
    // script is not in time order. The expected result depends on the times being followed, not
    // the position of the lines.
    for (int bout = 0; bout < 3; ++bout)
        script += R"({"t":)" + std::to_string(bout * 10 + 4) +
                  R"(,"press":"OnClickNextButton"})"
                  "\n";
    for (const char* answer : {"watched", "closed"}) {
        // Both answers play the same script, so the second pass needs an empty store. Otherwise it
        // would begin on level 4 with 2 percent already in the gauge.
        fs::remove_all(dir / "data");
        const auto trace = Sim(script + R"({"t":29,"ad":")" + answer +
                                   R"("})"
                                   "\n" +
                                   R"({"t":29,"press":"OnClickClaimGetSkinButton"})"
                                   "\n",
                               30, "--set BossStageCount=10");  // no bonus level on the way
        std::vector<std::string> gauge;
        // rfind with position 0 is a prefix test: it keeps the log lines that begin with the word
        // and skips those that merely contain it.
        for (const auto& l : Lines(trace, "log", "info"))
            if (l["text"].get<std::string>().rfind("Mysterious", 0) == 0)
                gauge.push_back(l["text"]);
        // Each win adds 34, so three reach 102. The gauge shows at most 100, and the 2 left over
        // are carried on. The claimed line is expected for both answers, since the press is the
        // same.
        const std::vector<std::string> expected = {
            "Mysterious gauge 0 -> 34, towards HAT_03",       "Mysterious gauge shows 34",
            "Mysterious gauge 34 -> 68, towards HAT_03",      "Mysterious gauge shows 68",
            "Mysterious gauge 68 -> 102, towards HAT_03",     "Mysterious gauge shows 100",
            "Mysterious bonus offers HAT_03, 2 carried over", "Mysterious bonus claimed: HAT_03"};
        EXPECT_EQ(gauge, expected) << answer;
        const auto ad = Lines(trace, "ad", "rewarded");
        ASSERT_EQ(ad.size(), 1u);
        EXPECT_EQ(ad[0]["placement"], "skin_open");
        const json& data = End(trace)["data"];
        // The carried 2 percent is saved whether or not the skin was earned.
        EXPECT_EQ(data["MysteriousPercent"], 2);
        const bool watched = std::string(answer) == "watched";
        // The skin is in the saved list exactly when the ad was watched; comparing with the bool
        // covers both passes in one check.
        EXPECT_EQ(data["HaveSkin"].get<std::string>().find("HAT_03") != std::string::npos, watched)
            << answer;
        // Three wins lead from level 1 to level 4, and a closed ad must not hold that up.
        EXPECT_EQ(End(trace)["level"], 4) << "on after the answer";
    }
}

}  // namespace
