/*
 * Tests how the service manager comes up: one instance outlives scene loads, the services start in
 * a set order, and a social SDK that fails to start delays them for a limited time only. Boot
 * serves the ordinary cases, while the order test builds its own runtime to change settings before
 * the first frame.
 */
#include "ServicesFixture.h"
#include "game/services/FirebaseController.h"
#include "platform/engine/GameObject.h"

namespace {

using ThirdParty::ThirdPartyManager;

class BootstrapTest : public ServicesFixture {};

TEST_F(BootstrapTest, OneManagerLivesAcrossSceneLoadsAndASecondDestroysItself) {
    Boot();
    ThirdPartyManager* first = Manager();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(rt->ActiveSceneName(), "Main") << "offline: the game starts at once";

    engine::Ref<engine::GameObject> second = ThirdPartyManager::Template().Instantiate();
    // The duplicate is gone after one frame, and the Ref then tests false, where a raw pointer
    // would dangle.
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(Manager(), first);

    rt->LoadScene("Main");
    Frames(2);
    EXPECT_EQ(Manager(), first);
    EXPECT_FALSE(first->IsDestroyed());
}

TEST_F(BootstrapTest, WithoutTheSocialSdkTheServicesStartInTheFirstFrameInOrder) {
    gameboot::ResetGame();
    rt = std::make_unique<engine::Runtime>();
    ThirdPartyManager::Template().Instantiate();
    // Both switches must be set between creating the manager and the first frame, because the
    // services start in that frame.
    Manager()->isFacebook = false;
    Manager()->isFirebase = false;
    rt->Frame(1.0f / 60.0f);
    ASSERT_TRUE(Manager()->Started());
    // The order is read from the log: each service is recorded when its own start line turns up,
    // so a repeated start would fail the comparison as well.
    std::vector<std::string> order;
    for (const auto& l : logs.Lines()) {
        if (l.text == "appLovin.Initialize() START") order.push_back("advertising");
        if (l.text.rfind("Attribution session", 0) == 0) order.push_back("attribution");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"advertising", "attribution"}));
    EXPECT_TRUE(Manager()->IsFetchFirebase()) << "remote configuration off counts as fetched";
}

TEST_F(BootstrapTest, ASocialSdkThatNeverStartsHoldsTheOthersBackForFiftyOneWaits) {
    sdk::SocialSdk::SetInitSucceeds(false);
    Boot(1);
    EXPECT_FALSE(Manager()->Started());
    // Stops at 10 s of game time, so a start that never comes fails the test instead of hanging
    // it.
    while (!Manager()->Started() && rt->GetClock().time < 10)
        Frames(1);
    EXPECT_TRUE(Manager()->Started());
    // 51 waits of 0.1 s make 5.1 s, with a tolerance of one wait.
    EXPECT_NEAR(rt->GetClock().time, 51 * 0.1, 0.1);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Failed to Initialize the Facebook SDK"));
}

}  // namespace
