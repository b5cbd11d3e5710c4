// HudManager: the mysterious bonus. A won bout's next button fills the gauge by a share per
// win; a full gauge offers the first secret skin not owned yet, unlocked by a rewarded ad.

#include <algorithm>

#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/data/Data.h"
#include "game/data/OptionSetting.h"
#include "game/fighters/JointActionPlayer.h"
#include "game/fighters/JointAnchorPoint.h"
#include "game/fighters/Player.h"
#include "game/scenes/ShapeModelView.h"
#include "game/services/AdManager.h"
#include "game/tables/ShapeModelRef.h"
#include "game/tables/SkinPageSetting.h"
#include "game/tables/SkinSetting.h"
#include "game/ui/ClaimResultView.h"
#include "game/ui/HudManager.h"
#include "game/ui/MysteriousGauge.h"
#include "game/ui/UiTrace.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"

namespace TavrikBattle {

using HyperCasualTemplate::Data;
using ThirdParty::OptionSetting;

namespace {
// The gauge opens and closes in this time; the pauses let the player read it.
constexpr float kGaugeTweenSeconds = 0.2f;
// Counted from the moment the opening tween starts, so with a 0.2 s tween the gauge stands still
// for about 0.3 s before it begins to fill.
constexpr float kAfterOpenSeconds = 0.5f;
constexpr float kFullGaugeSeconds = 1.0f;
// Also counted from the start of its tween. It has to stay longer than kGaugeTweenSeconds, or the
// offer would open over a gauge that is still shrinking.
constexpr float kAfterCloseSeconds = 0.5f;
constexpr float kBeforeNextSeconds = 0.2f;
constexpr int kFullPercent = 100;
constexpr const char* kSkinOpenPlacement = "skin_open";

// Passes a null component through as a null object, which SetShown accepts, so callers need no
// check of their own.
engine::GameObject* ObjectOf(engine::Component* c) {
    return c ? c->gameObject() : nullptr;
}

ThirdParty::AdManager* Ads() {
    // Null when there is no GameManager. Both callers take that as "no ads" and go on without one.
    return GameManager::Instance ? &GameManager::Instance->AdManager() : nullptr;
}

void Show(engine::Transform* t, bool show) {
    if (t) UiTrace::SetActive(t->gameObject(), show);
}

// The bout is over while the offer shows. The player's limb handles are drawn under the HUD,
// so they would shine through the item's window; their pictures go (the next bout makes new
// ones).
void HideLimbHandlePictures() {
    Player* player = PlayerManager::GetPlayer();
    if (!player) return;
    // Limb handles belong to JointActionPlayer alone; with another kind of action player, or none,
    // the cast gives null and nothing is hidden.
    if (auto* actions = dynamic_cast<JointActionPlayer*>(player->ActionPlayer))
        for (JointAnchorPoint* point : actions->JointAnchorPointList)
            if (point) point->ImageHide();
}

// What the ad's answer does. It holds the id itself: the answer may come after the HUD that
// asked has gone with its bout.
void UnlockOfferedSkin(const std::string& skinId) {
    Data::SkinData skins = Data::Skin();
    // Ownership is tested again here because the ad's answer comes some time after the skin was
    // picked.
    if (skins.Has(skinId)) {
        engine::Log::Info("Skin " + skinId + " is already owned");
        return;
    }
    skins.UnlockSkin(skinId);
    engine::Log::Info("Skin " + skinId + " unlocked");
}
}  // namespace

// The order of the table decides: the first id not owned wins, so the offer stays on the same skin
// until that skin is unlocked. The result is empty when every listed skin is owned or the list
// itself is empty.
std::optional<std::string> HudManager::GetNextMysteriousBonusSkin() {
    const Data::SkinData owned = Data::Skin();
    for (const std::string& id : SkinPageSetting::Instance()->GetMysteriousBonusSkinList(0))
        if (!owned.Has(id)) return id;
    return std::nullopt;
}

// The share one win adds to the gauge, chosen by how many hats and materials from the skin tables
// are owned. The threshold itself already counts as late: with a threshold of 5, four owned skins
// give the fast rate and five give the latter rate.
int HudManager::GetMysteriousBonusRate() {
    const Data::SkinData owned = Data::Skin();
    const SkinSetting* skins = SkinSetting::Instance();
    int n = 0;
    // Has() yields a bool, which adds 1 for an owned skin and 0 otherwise.
    for (const HatSkin& hat : skins->HatSkinList)
        n += owned.Has(hat.ID);
    for (const MaterialSkin& mat : skins->MaterialSkinList)
        n += owned.Has(mat.ID);
    return n < OptionSetting::MysteriousLatterRateNum() ? OptionSetting::MysteriousFastRate()
                                                        : OptionSetting::MysteriousLatterRate();
}

// Loads what the offer would show, using the same pick as MysteriousBonusDemo. The two agree as
// long as no skin is unlocked in between. An id is looked up in both tables, since the id alone
// does not tell a hat from a material.
void HudManager::PrepareMysteriousOffer() {
    std::optional<std::string> skin = GetNextMysteriousBonusSkin();
    if (!skin) return;
    const SkinSetting* skins = SkinSetting::Instance();
    // A model that is not there is left for the offer to report, as it does today.
    if (const HatSkin* hat = skins->GetHatSkin(*skin))
        if (!hat->Prefab.empty() && engine::Resources::FindFile(hat->Prefab))
            ShapeModelView::LookOf(hat->Prefab);
    if (const MaterialSkin* mat = skins->GetMaterialSkin(*skin))
        if (!mat->Material.empty() && engine::Resources::FindFile(mat->Material))
            render::Material::Load(mat->Material);
}

// Runs after the next button has paid the coins. It fills the gauge, and if the gauge is full it
// shows the offer and waits for an answer. Each way out ends in NextLevel(), so an added early
// return must send it too or the player stays on this screen.
engine::Routine HudManager::MysteriousBonusDemo() {
    if (!OptionSetting::EnableMysteriousBonus()) {
        engine::Log::Info("Mysterious bonus off");
        NextLevel();
        co_return;
    }
    std::optional<std::string> skin = GetNextMysteriousBonusSkin();
    if (!skin) {
        engine::Log::Info("Mysterious bonus: every secret skin is owned");
        NextLevel();
        co_return;
    }
    // Kept in a member because the claim and cancel handlers read it long after this point, while
    // the coroutine is waiting.
    MysteriousBonusSkin = *skin;
    // While this is true the offer's two buttons respond. Either of them clears it, which releases
    // the waiting loop near the end of this routine.
    m_bMysteriousBonusDemo = true;
    HideLogos();
    HideRewardCoinAdButton();
    HideRewardNoThanks();
    HideRewardCoin();
    HideBonusResult();

    // saved before the show: a player who leaves now keeps the win's share
    const int start = Data::MysteriousPercent();
    Data::SetMysteriousPercent(start + GetMysteriousBonusRate());
    // Read back from Data instead of added up here, so the gauge runs to the value that was really
    // stored.
    const int target = Data::MysteriousPercent();
    engine::Log::Info("Mysterious gauge " + std::to_string(start) + " -> " +
                      std::to_string(target) + ", towards " + MysteriousBonusSkin);

    SetMysteriousGauge(start);
    OpenMysteriousGauge();
    co_await engine::Seconds{kAfterOpenSeconds};

    // Gauge points per second: at a speed of 50 and a frame of 0.02 s, t grows by 1 each frame.
    const float speed = OptionSetting::MysteriousGaugeSpeed();
    // Kept as a float so that parts of a point add up over frames. The shown step is cut down to a
    // whole number: t = 0.6 still shows the start value, and t = 1.2 shows one point more.
    float t = 0;
    for (;;) {
        // a speed that never moves the gauge would hold the bout here for ever: it fills at once
        t = speed > 0 ? t + speed * engine::Time::DeltaTime() : static_cast<float>(kFullPercent);
        const int step = static_cast<int>(t);
        // Stops at the target or just past a full gauge, whichever comes first. From 40 to 65 it
        // ends at step 25. From 80 to 110 it shows 100 at step 20, and step 21 makes 101 and ends
        // the loop. The min keeps the gauge from showing 110.
        if (start + step > kFullPercent || start + step >= target) {
            SetMysteriousGauge(std::min(target, kFullPercent));
            engine::Log::Info("Mysterious gauge shows " +
                              std::to_string(std::min(target, kFullPercent)));
            // The last value is held this long whether or not the gauge is full.
            co_await engine::Seconds{kFullGaugeSeconds};
            break;
        }
        SetMysteriousGauge(start + step);
        co_await engine::NextFrame{};
    }

    // This only starts the shrinking tween; the wait after it gives the tween time to finish.
    CloseMysteriousGauge();
    co_await engine::Seconds{kAfterCloseSeconds};

    // The stored percent decides here, not the shown one, which is capped at 100. A stored 65 goes
    // on to the next level. A stored 110 goes on to the offer, which takes off 100 and leaves 10
    // as the start of the next fill.
    if (Data::MysteriousPercent() < kFullPercent) {
        co_await engine::Seconds{kBeforeNextSeconds};
        NextLevel();
        co_return;
    }

    // paid out before the offer shows; the rest carries over to the next fill
    Data::SetMysteriousPercent(Data::MysteriousPercent() - kFullPercent);
    engine::Log::Info("Mysterious bonus offers " + MysteriousBonusSkin + ", " +
                      std::to_string(Data::MysteriousPercent()) + " carried over");
    OpenClaimBreadInfo();
    OpenClaimBreadButton();
    OpenClaimResultItem(MysteriousBonusSkin);
    co_await engine::Seconds{kBeforeNextSeconds};

    // Checked once a frame, with no time limit: the bout stays here until the player claims or
    // declines.
    while (m_bMysteriousBonusDemo)
        co_await engine::NextFrame{};

    // Both button handlers have hidden these three before clearing the flag, so here the calls
    // just repeat it.
    CloseClaimBreadInfo();
    CloseClaimBreadButton();
    CloseClaimResultItem();
    co_await engine::Seconds{kBeforeNextSeconds};
    // The skin's ad is answered before the bout goes: the answer belongs to this bout's ad
    // front, which the next level's scene replaces.
    while (ThirdParty::AdManager* ads = Ads()) {
        // Ads() is asked anew on each pass, so the wait also ends if GameManager::Instance becomes
        // null in the meantime.
        if (!ads->RewardedPending()) break;
        co_await engine::NextFrame{};
    }
    NextLevel();
}

// --- the offer's buttons -----------------------------------------------------------------------

void HudManager::OnClickClaimGetSkinButton() {
    if (!m_bMysteriousBonusDemo) return;  // answered already
    HideMysteriousGauge();
    CloseClaimBreadButton();
    CloseClaimBreadInfo();
    CloseClaimResultItem();
    // A local copy for the callbacks to capture by value. Capturing the member would mean
    // capturing this, and the HUD may be gone when they run.
    const std::string skin = MysteriousBonusSkin;
    engine::Log::Info("Mysterious bonus claimed: " + skin);
    if (ThirdParty::AdManager* ads = Ads()) {
        // Three endings are told apart: the reward callback with true unlocks the skin, the same
        // callback with false logs that no ad could be shown, and the second callback logs an ad
        // closed early.
        ads->ShowRewarded(
            kSkinOpenPlacement,
            [skin](bool earned) {
                if (earned)
                    UnlockOfferedSkin(skin);
                else
                    engine::Log::Info("Skin " + skin + " not unlocked: no ad could be shown");
            },
            [skin] { engine::Log::Info("Skin " + skin + " not unlocked: the ad was closed"); });
    } else {
        engine::Log::Info("Skin " + skin + " not unlocked: no ads");
    }
    // Cleared after the ad has been requested. The demo leaves its loop on this flag and then
    // looks at RewardedPending(), so clearing it first could let the next level start before the
    // request exists.
    m_bMysteriousBonusDemo = false;
}

// Same clean-up as the claim but with no ad. The demo took the 100 points off before the offer
// opened, so declining costs the full gauge. The skin stays unowned and can be offered again at
// the next fill.
void HudManager::OnClickCancelGetSkinButton() {
    if (!m_bMysteriousBonusDemo) return;
    HideMysteriousGauge();
    CloseClaimBreadButton();
    CloseClaimBreadInfo();
    CloseClaimResultItem();
    engine::Log::Info("Mysterious bonus declined: " + MysteriousBonusSkin);
    m_bMysteriousBonusDemo = false;
}

// --- the gauge ---------------------------------------------------------------------------------

void HudManager::SetMysteriousGauge(int percent) {
    if (MysteriousGaugeRef) MysteriousGaugeRef->SetPercentValue(percent);
}

void HudManager::ShowMysteriousGauge() {
    SetShown(ObjectOf(MysteriousGaugeRef), true);
}

void HudManager::HideMysteriousGauge() {
    SetShown(ObjectOf(MysteriousGaugeRef), false);
}

void HudManager::OpenMysteriousGauge() {
    if (!MysteriousGaugeRef) return;
    ShowMysteriousGauge();
    engine::Transform* t = MysteriousGaugeRef->transform();
    // A closing tween may still be running on this transform; stopping it keeps two tweens from
    // writing the scale at once.
    tween::Kill(t);
    // Set in the same call as the activation, so the gauge is not seen at full size before it
    // grows.
    t->SetLocalScale(engine::Vector3::Zero());
    tween::Scale(t, 1.0f, kGaugeTweenSeconds).SetEase(tween::Ease::OutBack);
}

// Shrinks the gauge and hides it when the tween ends. It returns at once, so a caller that needs
// the gauge gone has to wait out the tween. HideMysteriousGauge is the immediate way.
void HudManager::CloseMysteriousGauge() {
    if (!MysteriousGaugeRef) return;
    engine::Transform* t = MysteriousGaugeRef->transform();
    tween::Kill(t);
    // The tween can end after the HUD has been destroyed, so the callback holds a Ref it can test
    // instead of the bare pointer.
    engine::Ref<engine::Transform> ref(t);
    tween::Scale(t, 0.0f, kGaugeTweenSeconds).OnComplete([ref] {
        if (!ref) return;
        // Hidden at the end of the tween, not at its start, or the shrinking could not be seen.
        UiTrace::SetActive(ref->gameObject(), false);
        ref->SetLocalScale(engine::Vector3::One());  // ready for the next opening
    });
}

// --- the offer ---------------------------------------------------------------------------------

void HudManager::OpenClaimBreadInfo() {
    Pop(ClaimBreadInfo, true);
}

void HudManager::CloseClaimBreadInfo() {
    SetShown(ClaimBreadInfo, false);
}

void HudManager::OpenClaimBreadButton() {
    // The 0.15 s delay makes the button follow the info panel, which is opened just before it.
    Pop(ClaimBreadButton, true, 0.15f);
}

void HudManager::CloseClaimBreadButton() {
    SetShown(ClaimBreadButton, false);
}

// Puts the skin in front of the claim camera. The id is looked up as a hat and as a material, and
// the matching branch fills one of the three roots and turns the other two off, so nothing from an
// earlier offer stays in the picture.
void HudManager::OpenClaimResultItem(const std::string& skinId) {
    SetShown(ClaimResultCamera, true);
    HideLimbHandlePictures();
    const SkinSetting* skins = SkinSetting::Instance();
    if (const HatSkin* hat = skins->GetHatSkin(skinId)) {
        // Eye items live in the hat table too and differ by SkinType alone. They get their own
        // root but go through the same PutOnStand.
        const bool eye = hat->SkinType == HatSkin::SkinTypeId::Eye;
        if (eye)
            CreateEye(skinId);
        else
            CreateHat(skinId);
        Show(ClaimResultRootEye, eye);
        Show(ClaimResultRootHat, !eye);
        Show(ClaimResultRootBody, false);
    }
    if (const MaterialSkin* mat = skins->GetMaterialSkin(skinId)) {
        // The renderer is searched for before the body root is turned on below, so the root may
        // still be inactive from an earlier hat offer. When the material does not load, the body
        // keeps the one it has.
        if (ClaimResultRootBody)
            if (auto* body =
                    ClaimResultRootBody->gameObject()->GetComponentInChildren<render::Renderer>(
                        true))
                if (auto material = render::Material::Load(mat->Material)) {
                    body->SetSharedMaterial(material);
                    ClaimResultView::Spotlight(*body->gameObject());
                }
        Show(ClaimResultRootHat, false);
        Show(ClaimResultRootEye, false);
        Show(ClaimResultRootBody, true);
    }
}

// Turns off the camera and leaves the item on its stand. PutOnStand removes it when the next hat
// or eye is shown.
void HudManager::CloseClaimResultItem() {
    SetShown(ClaimResultCamera, false);
}

void HudManager::CreateHat(const std::string& id) {
    PutOnStand(id, ClaimResultRootHat);
}

void HudManager::CreateEye(const std::string& id) {
    PutOnStand(id, ClaimResultRootEye);
}

// Replaces the item on show. Hats and eyes share m_HatObject, so a new eye also removes the last
// hat, even though they stand on different roots.
void HudManager::PutOnStand(const std::string& id, engine::Transform* stand) {
    if (engine::GameObject* old = m_HatObject.Get()) {
        old->SetActive(false);  // gone from the picture now, destroyed at the frame's end
        engine::Destroy(old);
    }
    // Cleared before the early return below, so a missing prefab or stand leaves an empty
    // reference and not one to an object about to be destroyed.
    m_HatObject.Reset();
    engine::Prefab prefab = ShapeModelRef::MakePrefab(SkinSetting::Instance()->GetHatPrefab(id));
    if (!prefab || !stand) return;
    engine::GameObject* item = prefab.Instantiate(stand);
    // The prefab's own offset, turn and size are dropped: the item sits at the stand's origin at
    // scale one, and the stand alone decides how it is placed.
    item->transform()->SetLocalPosition(engine::Vector3::Zero());
    item->transform()->SetLocalRotation(engine::Quaternion::Identity());
    item->transform()->SetLocalScale(engine::Vector3::One());
    ShapeModelView::Build(*item);
    ClaimResultView::Spotlight(*item);
    m_HatObject = item;
}

}  // namespace TavrikBattle
