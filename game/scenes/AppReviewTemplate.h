#pragma once

namespace HyperCasualTemplate {
class AppReview;
}

namespace TavrikBattle {

// The app review prompt of the main scene, in the look of the HUD: a card over a veil with
// the question, five stars and the answer buttons, its buttons bound to the prompt. The store
// page and the lowest rating that offers it come from content/settings/AppReviewSetting.json
// ({"appURL":"https://...","minStarForSubmit":3}).
//
// Scripts and the trace know its parts as "AppReview" (the prompt), "AppReviewStar1" to
// "AppReviewStar5", "AppReviewNotNow", "AppReviewCancel" and "AppReviewSubmit".
class AppReviewTemplate {
public:
    static constexpr const char* kResourceName = "AppReviewSetting";
    // Over the HUD, under an ad's card.
    static constexpr int SortOrder = 500;
    static constexpr int StarCount = 5;
    // The star pictures, drawn the first time they are drawn.
    static constexpr const char* StarSprite = "ui/review_star";
    static constexpr const char* EmptyStarSprite = "ui/review_star_empty";

    static HyperCasualTemplate::AppReview* Build();
};

}  // namespace TavrikBattle
