#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace ui {
class Button;
class CanvasGroup;
class Image;
}  // namespace ui

namespace HyperCasualTemplate {

// The app review prompt: after the level the ShowAppReviewMission setting names, the result
// screen offers it the level each time the end-of-level interstitial is over, and it asks for
// a star rating. A rating of minStarForSubmit stars or more offers the store page, opened in
// the desktop's browser (https only, never through a shell). The rating is kept nowhere; the
// prompt opens again whenever the level comes round again.
class AppReview final : public engine::Component {
public:
    static AppReview* Instance;

    // designer-set
    ui::CanvasGroup* canvasGroup = nullptr;  // the whole prompt
    std::vector<ui::Image*> starButtons;     // in order; button i rates i + 1 stars
    std::string starReview, starReviewBG;    // sprites: a filled star, an empty one
    ui::Button* buttonNotNow = nullptr;
    ui::Button* buttonCancel = nullptr;
    ui::Button* buttonSubmit = nullptr;
    int minStarForSubmit = 3;
    std::string appURL;  // the store page

    int appRating = 0;  // the rating chosen

    static int ShowAppReviewMission();
    // Opens the prompt when `level` is the configured one.
    void ShowAppReview(int level);
    void Open();
    void Close();
    void StarClick(int starIndex);
    void OpenStore();
    bool IsOpen() const { return isOpen_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void UpdateStars();
    void Show(bool open);

    bool isOpen_ = false;
};

}  // namespace HyperCasualTemplate
