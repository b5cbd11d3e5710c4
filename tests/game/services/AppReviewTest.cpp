/*
 * Tests the review prompt in the booted main scene: when it opens, which answers each star rating
 * offers, and which store addresses it agrees to open. The tests call the prompt's methods
 * directly and read its canvas group, buttons and star images. The prompt is reached through its
 * static instance, so the scene has to be booted first.
 */
#include "ServicesFixture.h"
#include "game/services/AppReview.h"
#include "platform/sdk/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace {

using HyperCasualTemplate::AppReview;

// The review prompt as the main scene builds it; links are checked and logged, never opened.
class AppReviewTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        sdk::UrlOpener::SetOpener("");
        Boot();
        ASSERT_NE(AppReview::Instance, nullptr);
    }
    void TearDown() override {
        sdk::UrlOpener::SetOpener("xdg-open");
        ServicesFixture::TearDown();
    }
    // Dereferences the instance without a check; the fatal assertion in SetUp keeps a test body
    // from running when there is none.
    AppReview& Review() { return *AppReview::Instance; }
    // Asks for the active state through the whole hierarchy, so a button under an inactive parent
    // counts as hidden too.
    static bool Shown(const ui::Button* b) { return b->gameObject()->ActiveInHierarchy(); }
    // Counts the stars that carry the filled sprite by comparing with the prompt's own starReview,
    // not by looking at pixels.
    int FilledStars() {
        int n = 0;
        for (const ui::Image* star : Review().starButtons)
            n += star->Sprite() == Review().starReview;
        return n;
    }
};

TEST_F(AppReviewTest, ItOpensAtTheConfiguredLevelOnlyWithTheLowestHighRating) {
    EXPECT_FALSE(Review().IsOpen());
    EXPECT_EQ(Review().canvasGroup->Alpha(), 0.0f);
    EXPECT_FALSE(Review().canvasGroup->BlocksRaycasts());
    Review().ShowAppReview(2);
    EXPECT_FALSE(Review().IsOpen()) << "the default level is 3";
    Review().ShowAppReview(3);
    ASSERT_TRUE(Review().IsOpen());
    EXPECT_TRUE(Review().canvasGroup->BlocksRaycasts());
    EXPECT_EQ(FilledStars(), 3);
    EXPECT_TRUE(Shown(Review().buttonSubmit));
    EXPECT_TRUE(Shown(Review().buttonCancel));
    EXPECT_FALSE(Shown(Review().buttonNotNow));
}

TEST_F(AppReviewTest, TheStarsChooseWhichAnswersAreOffered) {
    struct Case {
        int stars;
        bool notNow, cancel, submit;
    };
    // The limit lies between 2 and 3 stars: below it only cancel is offered, from it on submit
    // joins in. With no star chosen, "not now" is the single answer.
    const Case cases[] = {{0, true, false, false},
                          {2, false, true, false},
                          {3, false, true, true},
                          {5, false, true, true}};
    Review().Open();
    // The prompt stays open from one case to the next, so each click must also withdraw the
    // answers and stars left by the rating before it.
    for (const Case& c : cases) {
        Review().StarClick(c.stars);
        EXPECT_EQ(FilledStars(), c.stars);
        EXPECT_EQ(Shown(Review().buttonNotNow), c.notNow) << c.stars;
        EXPECT_EQ(Shown(Review().buttonCancel), c.cancel) << c.stars;
        EXPECT_EQ(Shown(Review().buttonSubmit), c.submit) << c.stars;
    }
}

TEST_F(AppReviewTest, TheStorePageOpensOnlyAsAPlainHttpsAddress) {
    struct Case {
        const char* url;
        bool opened;
    };
    // The refused addresses fail for different reasons: a scheme other than https, or characters a
    // shell could act on, such as the semicolon and space or the dollar sign and brackets.
    const Case cases[] = {
        {"https://tavrik.example/store?id=7", true},
        {"http://tavrik.example/store", false},
        {"https://tavrik.example/store;rm -rf ~", false},
        {"https://tavrik.example/$(id)", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // The prompt is reused, so the log is emptied to keep each count to the current address.
        logs.Clear();
        Review().appURL = c.url;
        Review().Open();
        Review().OpenStore();
        EXPECT_FALSE(Review().IsOpen()) << "the prompt closes either way";
        EXPECT_EQ(Count(std::string("Opening ") + c.url), c.opened ? 1 : 0) << c.url;
        if (*c.url && !c.opened) {
            EXPECT_EQ(Count(std::string("Not opening ") + c.url), 1) << "refused with a warning";
        }
    }
}

}  // namespace
