#include "game/services/AdDisplay.h"

#include "game/services/AdCard.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace ThirdParty {

namespace {
// The display the mediation presents on; the mediation is one for the process, displays come
// and go with runtimes.
AdDisplay* s_presenting = nullptr;
}  // namespace

AdDisplay& AdDisplay::Current() {
    return *engine::Runtime::Current().EnsureSystem<AdDisplay>();
}

AdDisplay::AdDisplay() {
    s_presenting = this;
    sdk::AdMediation::Shared().SetPresenter([this](const sdk::ShownAd& ad) { Present(ad); });
}

AdDisplay::~AdDisplay() {
    if (s_presenting != this) return;
    s_presenting = nullptr;
    sdk::AdMediation& mediation = sdk::AdMediation::Shared();
    mediation.SetPresenter({});
    // an ad on screen as the game goes away is simply gone
    if (showId_) mediation.Abandon(showId_);
}

void AdDisplay::Script(Answer answer, float seconds) {
    askPlayer_ = false;
    answer_ = answer;
    seconds_ = seconds > 0 ? seconds : 0;
}

void AdDisplay::AskThePlayer() {
    askPlayer_ = true;
}

AdCard* AdDisplay::Card() const {
    engine::GameObject* go = card_.Get();
    return go ? go->GetComponent<AdCard>() : nullptr;
}

AdDisplay::Answer AdDisplay::LastAnswer(Format format) const {
    return format == Format::Interstitial ? lastInterstitial_ : lastRewarded_;
}

void AdDisplay::Present(const sdk::ShownAd& ad) {
    if (!askPlayer_ && (seconds_ <= 0 || answer_ == Answer::Failed)) {
        End(ad.id, ad.format, answer_);
        return;
    }
    // the mediation shows one ad at a time; a card still up belongs to an ad it has dropped
    if (engine::GameObject* old = card_.Get()) engine::DestroyImmediate(old);
    engine::GameObject* go = AdCard::Build(ad.format == Format::Rewarded);
    engine::DontDestroyOnLoad(go);
    AdCard* card = go->GetComponent<AdCard>();
    card->Owner = this;
    card->Format = ad.format;
    if (askPlayer_)
        card->AskThePlayer();
    else
        card->AnswerAfter(seconds_, answer_);
    card_ = go;
    showId_ = ad.id;
    showFormat_ = ad.format;
}

void AdDisplay::Finish(Answer answer) {
    if (engine::GameObject* go = card_.Get()) engine::Destroy(go);
    card_ = nullptr;
    const int id = showId_;
    if (id) End(id, showFormat_, answer);
}

void AdDisplay::End(int showId, Format format, Answer answer) {
    showId_ = 0;
    (format == Format::Interstitial ? lastInterstitial_ : lastRewarded_) = answer;
    sdk::AdMediation::Shared().EndShow(showId, answer);
}

}  // namespace ThirdParty
