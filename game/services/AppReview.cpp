/*
 * Shows a star-rating prompt and offers the store page for a high enough rating. Show switches the
 * whole prompt on or off, while UpdateStars derives the star sprites and the three buttons from
 * appRating, so code that changes the rating has to call it afterwards. The rating survives
 * closing.
 */
#include "game/services/AppReview.h"

#include "game/data/ConfigData.h"
#include "game/ui/UiTrace.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace HyperCasualTemplate {

using TavrikBattle::UiTrace;
using ThirdParty::Config;
using ThirdParty::ConfigData;

AppReview* AppReview::Instance = nullptr;

namespace {
void ShowButton(ui::Button* button, bool show) {
    if (button) UiTrace::SetActive(button->gameObject(), show);
}
}  // namespace

int AppReview::ShowAppReviewMission() {
    return ConfigData::GetValue<int>(Config::ShowAppReviewMission);
}

void AppReview::Awake() {
    Instance = this;
}

void AppReview::OnDestroy() {
    // A newer instance may have taken the slot, and it must stay registered.
    if (Instance == this) Instance = nullptr;
}

void AppReview::Start() {
    Close();
    // The rating starts at the submit threshold, so with the default of 3 a first opening shows
    // three filled stars and the submit button.
    appRating = minStarForSubmit;
}

void AppReview::ShowAppReview(int level) {
    if (level == ShowAppReviewMission()) Open();
}

void AppReview::Open() {
    Show(true);
    UpdateStars();
}

void AppReview::Close() {
    Show(false);
}

void AppReview::Show(bool open) {
    // Set before the test below, so IsOpen stays right without a canvas group.
    isOpen_ = open;
    if (!canvasGroup) return;
    canvasGroup->SetAlpha(open ? 1.0f : 0.0f);
    canvasGroup->SetInteractable(open);
    canvasGroup->SetBlocksRaycasts(open);
    // hidden as well as transparent, so a script's press on a closed prompt is refused as a
    // finger's would be
    UiTrace::SetActive(canvasGroup->gameObject(), open);
}

void AppReview::StarClick(int starIndex) {
    appRating = starIndex;
    UpdateStars();
}

// With a threshold of 3, rating 0 offers only the not-now button, 2 only cancel, and 4 both cancel
// and submit, with star buttons 0 to 3 filled.
void AppReview::UpdateStars() {
    for (size_t i = 0; i < starButtons.size(); ++i)
        if (starButtons[i])
            starButtons[i]->SetSprite(static_cast<int>(i) < appRating ? starReview : starReviewBG);
    if (appRating < 1) {
        ShowButton(buttonCancel, false);
        ShowButton(buttonSubmit, false);
        ShowButton(buttonNotNow, true);
        return;
    }
    ShowButton(buttonCancel, true);
    ShowButton(buttonSubmit, appRating >= minStarForSubmit);
    ShowButton(buttonNotNow, false);
}

void AppReview::OpenStore() {
    Close();
    // the opener refuses, with a warning, anything but a plain https address
    if (!appURL.empty()) sdk::UrlOpener::Open(appURL);
}

}  // namespace HyperCasualTemplate
