/*
 * Swaps one image between two sprite names; with no image or an empty name the picture stays as it
 * was.
 */
#include "game/ui/NoThanksFrame.h"

#include "platform/ui/Image.h"

namespace TavrikBattle {

void NoThanksFrame::SetAfterRewardImage() {
    if (TargetImage && !AfterImage.empty()) TargetImage->SetSprite(AfterImage);
}

void NoThanksFrame::SetBaseImage() {
    if (TargetImage && !BaseImage.empty()) TargetImage->SetSprite(BaseImage);
}

}  // namespace TavrikBattle
