#include "game/bot/BotPlayer.h"

#include <algorithm>
#include <cmath>

#include "game/core/GameEventManager.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/SceneName.h"
#include "game/fighters/JointAnchorPoint.h"
#include "game/fighters/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace TavrikBattle {

using engine::Vector2;
using engine::Vector3;
using JointId = JointAnchor::JointId;

namespace {

// Heights above the enemy's hips the bot aims at: head, chest, hips, legs.
constexpr float kAimHeights[] = {0.75f, 0.4f, 0.0f, -0.45f};
// How much the bot likes each limb for a blow (head, hands, feet): hands are the quickest.
constexpr float kLimbLiking[JointAnchor::JointIdCount] = {0.6f, 1.0f, 1.0f, 0.8f, 0.8f};
// Within this distance of the enemy's hips a strong bot considers the EX charge, and an enemy
// closing in faster than kApproachSpeed makes it strike at once.
constexpr float kExRange = 4.5f;
constexpr float kReactRange = 3.5f;
constexpr float kApproachSpeed = 1.5f;
// A pull that should stay at full stretch goes this far past the reach: the root moves while
// the finger holds still.
constexpr float kExPullPastReach = 1.4f;
// How quickly the seen approach speed follows the latest look (per look).
constexpr float kApproachSmoothing = 0.3f;
// Between looks while there is nothing to touch (the fighter down, no handle shown).
constexpr double kIdleLook = 0.1;

float Clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

Vector3 InPlane(Vector3 v) {
    return {v.x, v.y, 0.0f};
}

// Where a finger taps a button: the middle of its rect on the screen.
Vector2 TapPoint(const engine::GameObject& button) {
    const ui::RectTransform* rect = button.GetComponent<ui::RectTransform>();
    return rect ? rect->ScreenRect().Center() : Vector2{};
}

bool IsWithin(const engine::GameObject* go, const engine::GameObject* root) {
    for (const engine::Transform* t = go ? go->transform() : nullptr; t; t = t->Parent())
        if (t->gameObject() == root) return true;
    return false;
}

// A player can tap the button: it is shown, nothing lies over its middle, and what a tap there
// clicks is the button, enabled and interactable.
bool CanTap(engine::GameObject* button) {
    if (!button || button->IsDestroyed() || !button->ActiveInHierarchy()) return false;
    if (!button->GetComponent<ui::RectTransform>()) return false;
    engine::GameObject* hit = ui::EventSystem::Current().Raycast(TapPoint(*button));
    engine::GameObject* clicked = ui::ExecuteEvents::GetEventHandler<ui::IPointerClickHandler>(hit);
    if (!clicked || !IsWithin(clicked, button)) return false;
    for (const auto& c : clicked->Components())
        if (auto* s = dynamic_cast<ui::Selectable*>(c.get());
            s && s->Enabled() && !s->IsInteractable())
            return false;
    return true;
}

}  // namespace

BotPlayer::BotPlayer(const Setup& setup)
    : strength_(Clamp01(setup.strength)),
      goOn_(setup.goOn),
      resultPause_(std::max(0.0f, setup.resultPause)),
      offerChance_(Clamp01(setup.offerChance)),
      random_(setup.seed) {}

std::vector<const char*> BotPlayer::ResultButtons(bool won, bool takeOffer) {
    // The review prompt comes over the offers now and then: the bot declines it (the prompt
    // shows one of the two, by its stars).
    std::vector<const char*> buttons = {"AppReviewNotNow", "AppReviewCancel"};
    // After a win the decline turns into the way on once the reward is claimed, so it is the
    // last tap either way. After a loss the plain retry stands alone once the power-up is at
    // its most.
    if (won && takeOffer) buttons.push_back("RewardCoinAdButton");
    if (won) buttons.push_back("RewardNoThanks");
    // the secret-skin offer after next waits for an answer: the bot declines it, as a player
    // in a hurry does
    if (won) buttons.push_back("OnClickCancelGetSkinButton");
    if (!won && takeOffer) buttons.push_back("RewardPowupRetry");
    if (!won) buttons.insert(buttons.end(), {"SmallContinueButton", "ContinueButton"});
    return buttons;
}

void BotPlayer::GoOn(bool won) {
    GameLib::GameEventManager::SendEvent(won ? GameLib::GameEventType::CommandNextLevel
                                             : GameLib::GameEventType::CommandRetryLevel);
}

void BotPlayer::OnSceneLoaded(const std::string& name) {
    handles_.clear();
    touching_ = false;  // the old scene's pointer state went with it
    seen_ = false;
    resultAt_ = -1;
    wentOn_ = false;
    tapping_ = false;
    aimedAt_.Reset();
    nextLook_ = 0;
    tapped_.clear();
    if (name != GameLib::SceneName::Main) return;
    for (JointAnchorPoint* point :
         engine::Runtime::Current().FindObjectsOfType<JointAnchorPoint>(true)) {
        const Player* owner = point->Player.Get();
        if (owner && owner->IsPlayer()) handles_.emplace_back(point);
    }
    nextThink_ = engine::Runtime::Current().GetClock().time + Lerp(1.0f, 0.3f);
}

void BotPlayer::OnInput() {
    Play(engine::Runtime::Current().GetClock().time);
}

void BotPlayer::Play(double now) {
    GameManager* match = GameManager::Instance;
    Player* me = PlayerManager::GetPlayer();
    Player* foe = PlayerManager::GetEnemy();
    if (!match || !me || !foe || handles_.empty()) return;

    if (match->DecidedResult() != GameManager::Result::None) {
        if (touching_) Lift(now);
        if (resultAt_ < 0) {
            resultAt_ = now;
            takeOffer_ = random_.Chance(offerChance_);
        }
        if (goOn_ && !wentOn_)
            AnswerResult(now, match->DecidedResult() == GameManager::Result::Won);
        return;
    }

    Watch(now, *me, *foe);
    if (touching_) {
        // Knocked down mid-pull, the handles are gone and the touch with them.
        if (me->IsRagdoll())
            Lift(now);
        else
            MoveFinger(now);
        return;
    }
    if (now + 1e-9 >= nextThink_) Think(now, *me, *foe);
}

void BotPlayer::Watch(double now, const Player& me, const Player& foe) {
    const float x = foe.GetCenterPos().x;
    if (seen_ && now > seenAt_) {
        const float side = x >= me.GetCenterPos().x ? 1.0f : -1.0f;
        const float closing = -side * (x - foeX_) / static_cast<float>(now - seenAt_);
        foeApproach_ += (closing - foeApproach_) * kApproachSmoothing;
    }
    seen_ = true;
    foeX_ = x;
    seenAt_ = now;

    // A bot with its wits about it strikes as the enemy comes in, rather than when it is ready.
    const float distance =
        Vector3::Distance(InPlane(me.GetCenterPos()), InPlane(foe.GetCenterPos()));
    if (!touching_ && strength_ > 0 && foeApproach_ > kApproachSpeed && distance < kReactRange)
        nextThink_ = std::min(nextThink_, now + Lerp(0.6f, 0.1f));
}

void BotPlayer::Think(double now, Player& me, Player& foe) {
    std::vector<JointAnchorPoint*> shown;
    for (const auto& ref : handles_)
        if (JointAnchorPoint* point = ref.Get(); point && point->IsShow) shown.push_back(point);
    // Down, getting up or in the middle of the EX flurry, there is nothing to pull.
    if (shown.empty() || me.IsRagdoll() || me.IsExAttack()) {
        nextThink_ = now + kIdleLook;
        return;
    }
    const Pull pull =
        random_.Chance(std::sqrt(1.0f - strength_)) ? Flail(shown) : Aim(shown, me, foe);
    if (JointAnchorPoint* handle = Handle(pull.limb)) Touch(pull, *handle, now);
}

BotPlayer::Pull BotPlayer::Flail(const std::vector<JointAnchorPoint*>& shown) {
    Pull p;
    p.limb = shown[static_cast<size_t>(random_.Range(0, static_cast<int>(shown.size())))]->Id();
    const float angle = random_.Range(0.0f, 2.0f * engine::Mathf::PI);
    const float length = random_.Range(0.3f, 1.3f) * JointAnchorPoint::DefaultMaxDistance;
    p.offset = Vector3{std::cos(angle), std::sin(angle), 0.0f} * length;
    p.moveTime = random_.Range(0.05f, 0.5f);
    p.keepTime = random_.Range(0.0f, 0.4f);
    return p;
}

BotPlayer::Pull BotPlayer::Aim(const std::vector<JointAnchorPoint*>& shown, const Player& me,
                               const Player& foe) {
    const Vector3 foeHips = InPlane(foe.GetCenterPos());
    const float aimHeight = kAimHeights[random_.Range(0, 4)];
    const Vector3 aim = foeHips + Vector3{0.0f, aimHeight, 0.0f};

    // The limb whose root sits nearest the height of the blow, liked for its speed, and less
    // choosy the weaker the bot.
    JointAnchorPoint* best = nullptr;
    float bestScore = 0;
    for (JointAnchorPoint* point : shown) {
        const JointAnchor* anchor = point->JointAnchor.Get();
        const engine::Transform* root = anchor ? anchor->LinkRootTransform.Get() : nullptr;
        if (!root) continue;
        const float height = std::fabs(root->Position().y - aim.y);
        const float score = kLimbLiking[static_cast<int>(point->Id())] - 0.5f * height +
                            random_.Range(0.0f, Lerp(1.5f, 0.3f));
        if (!best || score > bestScore) {
            best = point;
            bestScore = score;
        }
    }
    if (!best) return Flail(shown);
    const Vector3 root = InPlane(best->JointAnchor.Get()->LinkRootTransform.Get()->Position());

    // Pulled back from the aim point, the limb flies through its root at it; the weaker the
    // bot, the wider of the mark.
    Vector3 toAim = aim - root;
    if (toAim.SqrMagnitude() < 1e-6f)
        toAim = Vector3{me.GetCenterPos().x < foeHips.x ? 1.0f : -1.0f, 0, 0};
    const float spread = Lerp(35.0f, 4.0f) * engine::Mathf::Deg2Rad;
    const float angle = std::atan2(toAim.y, toAim.x) + random_.Range(-spread, spread);
    const Vector3 along{std::cos(angle), std::sin(angle), 0.0f};

    Pull p;
    p.limb = best->Id();
    const float reach = best->MaxDistance;
    const float distance = Vector3::Distance(InPlane(me.GetCenterPos()), foeHips);
    p.ex = distance < kExRange && !foe.IsRagdoll() && random_.Chance(0.12f * strength_);
    p.offset = along * -(reach * (p.ex ? kExPullPastReach : random_.Range(0.85f, 1.25f)));
    p.moveTime = Lerp(0.35f, 0.12f) + random_.Range(0.0f, 0.1f);
    p.keepTime = p.ex ? kExKeepTime : random_.Range(0.0f, Lerp(0.3f, 0.05f));
    return p;
}

void BotPlayer::Touch(const Pull& pull, JointAnchorPoint& handle, double now) {
    pull_ = pull;
    fingerStart_ = finger_ = handle.ScreenPosition();
    touchedAt_ = now;
    arrived_ = false;
    touching_ = true;
    ++pulls_;
    ui::PointerInput::Current().Down(kPointerId, finger_);
}

void BotPlayer::MoveFinger(double now) {
    const JointAnchorPoint* handle = Handle(pull_.limb);
    const JointAnchor* anchor = handle ? handle->JointAnchor.Get() : nullptr;
    const engine::Transform* root = anchor ? anchor->LinkRootTransform.Get() : nullptr;
    const double k = pull_.moveTime > 0 ? std::min(1.0, (now - touchedAt_) / pull_.moveTime) : 1.0;
    if (root) {
        // The pull is held against the limb's root, which moves with the body.
        const Vector2 end = ScreenOf(root->Position() + pull_.offset);
        finger_ = Vector2::Lerp(fingerStart_, end, static_cast<float>(k));
    }
    if (arrived_ && now + 1e-9 >= touchedAt_ + pull_.moveTime + pull_.keepTime) {
        Lift(now);
        return;
    }
    ui::PointerInput::Current().Move(kPointerId, finger_);
    arrived_ = k >= 1.0;
}

void BotPlayer::Lift(double now) {
    ui::PointerInput::Current().Up(kPointerId, finger_);
    touching_ = false;
    // The next blow waits for the spring to come back and for the bot to make up its mind.
    nextThink_ = now + Lerp(1.4f, 0.2f) * random_.Range(0.6f, 1.4f);
}

void BotPlayer::AnswerResult(double now, bool won) {
    ui::PointerInput& pointer = ui::PointerInput::Current();
    if (tapping_) {
        pointer.Up(kPointerId, finger_);
        tapping_ = false;
        aimedAt_.Reset();
        return;
    }
    // a player glances at the screen rather than studying it every frame
    if (now + 1e-9 < nextLook_) return;
    nextLook_ = now + kIdleLook;
    engine::GameObject* button = ButtonToTap(won);
    if (!button) {
        aimedAt_.Reset();
        if (now - resultAt_ >= kResultPatience) {
            engine::Log::Warning(
                "The bot has found nothing to tap on the result screen; it goes on");
            wentOn_ = true;
            GoOn(won);
        }
        return;
    }
    if (aimedAt_.Get() != button) {
        aimedAt_ = button;
        aimedSince_ = now;
    }
    if (now + 1e-9 < aimedSince_ + resultPause_) return;
    nextLook_ = now;  // the finger comes up in the next frame
    finger_ = TapPoint(*button);
    pointer.Down(kPointerId, finger_);
    tapping_ = true;
    for (const char* name : ResultButtons(won, takeOffer_))
        if (ui::Buttons::Find(name) == button) {
            tapped_.emplace_back(name);
            break;
        }
}

engine::GameObject* BotPlayer::ButtonToTap(bool won) const {
    for (const char* name : ResultButtons(won, takeOffer_)) {
        // one tap each: a button that took it and stayed (an ad that did not play) is passed by
        if (std::find(tapped_.begin(), tapped_.end(), name) != tapped_.end()) continue;
        if (engine::GameObject* button = ui::Buttons::Find(name); CanTap(button)) return button;
    }
    return nullptr;
}

JointAnchorPoint* BotPlayer::Handle(JointId id) const {
    for (const auto& ref : handles_)
        if (JointAnchorPoint* point = ref.Get(); point && point->Id() == id) return point;
    return nullptr;
}

Vector2 BotPlayer::ScreenOf(Vector3 world) const {
    const render::Camera* camera = render::Camera::Main();
    if (!camera) return finger_;
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace TavrikBattle
