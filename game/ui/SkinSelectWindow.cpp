/*
 * Runs one window of the skin shop on top of the saved data. UpdateInfo is the centre: it reads
 * the owned skins, the worn skin, the page and the coins, and rebuilds cells, price, buttons,
 * arrows and dots from them. Opening, paging, buying and ad rewards change the state first and
 * then call it. It also stores the price that the buy handler and the coin notification rely on
 * later, so it must run before either. Clicks on cells save the worn skin and are passed on as
 * game events.
 */
#include "game/ui/SkinSelectWindow.h"

#include <algorithm>
#include <limits>

#include "game/core/GameManager.h"
#include "game/services/AdManager.h"
#include "game/services/SendEvent.h"
#include "game/tables/RewardSetting.h"
#include "game/tables/SkinPageSetting.h"
#include "game/tables/SkinPriceSetting.h"
#include "game/tables/SkinSetting.h"
#include "game/ui/SkinIcon.h"
#include "game/ui/UiTrace.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"

namespace TavrikBattle {

using GameLib::GameEventType;
using HyperCasualTemplate::Data;

namespace {
constexpr const char* kPurchaseReason = "skin_open";
constexpr const char* kAdReason = "skin_shop_ad";
constexpr const char* kAdPlacement = "skin_shop";
constexpr const char* kAchievement = "skin_open";

// Built at first use, so an observer can be set before a window exists; all windows share it.
SkinSelectWindow::Observer& TheObserver() {
    static SkinSelectWindow::Observer observer;
    return observer;
}

// Accepts null, so the scene may leave optional objects unset.
void SetShown(engine::GameObject* go, bool show) {
    if (go) UiTrace::SetActive(go, show);
}

void SetButtonShown(ui::Button* b, bool show) {
    if (b) SetShown(b->gameObject(), show);
}

bool Known(const SkinSetting* skins, const std::string& id) {
    return skins->GetHatSkin(id) || skins->GetMaterialSkin(id);
}
}  // namespace

void SkinSelectWindow::SetObserver(Observer observer) {
    TheObserver() = std::move(observer);
}

void SkinSelectWindow::Tell(const Report& report) {
    // With no observer set the report is dropped.
    if (TheObserver()) TheObserver()(report);
}

const char* SkinSelectWindow::KindName() const {
    return SkinCategory == SkinType::Hat ? "Hat" : "Material";
}

Data::SkinData SkinSelectWindow::OwnedSkins() {
    Data::SkinData saved = Data::Skin();
    const SkinSetting* skins = SkinSetting::Instance();
    std::vector<std::string> known, unknown;
    // Both lists keep the saved order.
    for (const std::string& id : saved.HaveSkin)
        (Known(skins, id) ? known : unknown).push_back(id);
    if (!unknown.empty()) {
        // once per saved list: every refresh reads it again
        static std::string s_warned;
        const std::string text = Data::GetValue<std::string>(Data::DataType::HaveSkin);
        // Compared with the last text warned about, so a refresh of the same save stays quiet and
        // a changed save with unknown ids warns again.
        if (text != s_warned) {
            s_warned = text;
            std::string names;
            for (const std::string& id : unknown)
                names += (names.empty() ? "" : ", ") + id;
            engine::Log::Warning("Saved skins name skins the catalogue does not know, left out: " +
                                 names);
        }
    }
    return Data::SkinData(std::move(known));
}

// --- lifecycle -------------------------------------------------------------------------------

void SkinSelectWindow::Awake() {
    BaseGameObject::Awake();
    for (SkinIcon* icon : SkinIconList)
        if (icon)
            icon->OnClickItemEvent.AddListener(
                [ref = engine::Ref<SkinSelectWindow>(this)](const std::string& id) {
                    // The cell's event may outlive the window, so the reference is checked before
                    // the call.
                    if (ref) ref->OnClickSkinItem(id);
                });
    AppendEventHandle(GameEventType::NotificationChangeCoin,
                      &SkinSelectWindow::OnNotificationChangeCoin);
    if (CanvasGroup) CanvasGroup->SetAlpha(0);
    SetShown(gameObject(), false);
    SetCameraOn(false);
}

void SkinSelectWindow::OnDestroy() {
    // The fade's setters hold a plain pointer to the canvas group, so the fade must not run on
    // after the window is destroyed.
    m_Fade.Kill();
    BaseGameObject::OnDestroy();
}

bool SkinSelectWindow::IsOpen() const {
    return gameObject()->ActiveSelf();
}

void SkinSelectWindow::SetCameraOn(bool on) {
    if (SkinCamera) SkinCamera->SetActive(on);
}

void SkinSelectWindow::FadeTo(float alpha, std::function<void()> done) {
    // Two fades would both write the alpha; the new one starts from whatever value the old one had
    // reached.
    m_Fade.Kill();
    // Without a canvas group there is nothing to fade, but the completion still has to run: Close
    // hides the window in it.
    if (!CanvasGroup) {
        if (done) done();
        return;
    }
    ui::CanvasGroup* group = CanvasGroup;
    m_Fade = tween::To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); },
                       alpha, OPEN_TIME)
                 .SetTarget(gameObject())
                 .SetEase(tween::Ease::Linear);
    if (done) m_Fade.OnComplete(std::move(done));
}

void SkinSelectWindow::Open(bool animation) {
    // A closing fade still running would otherwise reach its end and hide the window just opened.
    m_Fade.Kill();
    m_PageIndex = 0;
    // The cells are filled while the window is still hidden, so the first visible frame already
    // shows page 0.
    UpdateInfo();
    if (CanvasGroup) CanvasGroup->SetAlpha(0);
    SetShown(gameObject(), true);
    SetCameraOn(true);
    if (animation)
        FadeTo(1, nullptr);
    else if (CanvasGroup)
        CanvasGroup->SetAlpha(1);
}

void SkinSelectWindow::Close(bool animation) {
    // The skin camera goes off at once, while the window itself may still be fading.
    SetCameraOn(false);
    if (animation) {
        // The close event is sent at the end of the fade, once the window is hidden. The immediate
        // path below sends none, so a caller that waits for the event must close with animation.
        FadeTo(0, [ref = engine::Ref<SkinSelectWindow>(this)] {
            if (!ref) return;
            SetShown(ref->gameObject(), false);
            ref->SendEvent(GameEventType::NotificationCloseSkinWindow);
        });
    } else {
        m_Fade.Kill();
        if (CanvasGroup) CanvasGroup->SetAlpha(0);
        SetShown(gameObject(), false);
    }
}

void SkinSelectWindow::Show() {
    SetShown(gameObject(), true);
}

void SkinSelectWindow::Hide() {
    if (CanvasGroup) CanvasGroup->SetAlpha(0);
    SetShown(gameObject(), false);
}

// --- buttons ---------------------------------------------------------------------------------

void SkinSelectWindow::OnClickCloseButton() {
    Close(true);
}

void SkinSelectWindow::OnClickSkinTab() {
    SendEvent(GameEventType::NotificationClickSkinTab);
}

void SkinSelectWindow::OnClickGoalTab() {
    SendEvent(GameEventType::NotificationClickGoalTab);
}

void SkinSelectWindow::OnClickPrevPageButton() {
    m_PageIndex = std::max(m_PageIndex - 1, 0);
    UpdateInfo();
}

void SkinSelectWindow::OnClickNextPageButton() {
    const int last = static_cast<int>(Pages().size()) - 1;
    // With no pages last is -1, and the outer max brings the index back to 0.
    m_PageIndex = std::max(0, std::min(m_PageIndex + 1, last));
    UpdateInfo();
}

void SkinSelectWindow::OnClickSkinItem(const std::string& id) {
    const bool hat = SkinCategory == SkinType::Hat;
    // Read before saving, to tell a new choice from a repeated one. UpdateInfo turning on the worn
    // skin's toggle can also arrive here; its id equals the saved one, so nothing is reported,
    // though the event is still sent.
    const std::string before = hat ? Data::SelectSkin() : Data::SelectMat();
    if (hat)
        Data::SetSelectSkin(id);
    else
        Data::SetSelectMat(id);
    if (before != id) Tell({"select", KindName(), m_PageIndex, id, 0, 0, Data::Coin()});
    SendEvent(GameEventType::NotificationOnClickSkinItem, id);
}

void SkinSelectWindow::OnClickUnlockButton() {
    const std::vector<SkinPage> pages = Pages();
    if (m_PageIndex < 0 || m_PageIndex >= static_cast<int>(pages.size())) return;
    const SkinPage& page = pages[static_cast<size_t>(m_PageIndex)];
    // Secret pages have no buy button, and a direct call is refused here too.
    if (page.Rarity == SkinRarity::Secret) return;
    Data::SkinData owned = OwnedSkins();
    std::vector<std::string> locked;
    // Skins past the last cell are not on the grid, so they are neither offered nor counted.
    // UpdateInfo counts the same way, which keeps the price in step with the purchase.
    const size_t shown = std::min(page.SkinList.size(), SkinIconList.size());
    for (size_t i = 0; i < shown; ++i)
        if (!owned.Has(page.SkinList[i])) locked.push_back(page.SkinList[i]);
    if (locked.empty()) return;
    // the button is not there to press without the coins; a stray press buys nothing
    const int coin = Data::Coin();
    // A page without a price carries the largest int, which ordinary coin totals do not reach, so
    // it is refused here.
    if (m_UnlockPrice < 0 || coin < m_UnlockPrice) return;

    // The draw is among the locked skins alone, so the coins do not go on a skin already owned.
    // The list is not empty here, as that case returned above.
    const std::string id =
        locked[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))];
    // With 9 skins shown and 4 locked this is 5, the same count UpdateInfo used to pick the price.
    const int ownedBefore = static_cast<int>(shown - locked.size());
    // The list came from OwnedSkins, so what is saved below holds the known ids and the new one.
    owned.HaveSkin.push_back(id);
    // Not below zero, given the check above: 700 coins at a price of 500 leave 200.
    const int left = coin - m_UnlockPrice;
    // one save: the skin and the coins it cost reach the disk together or not at all
    Data::SetValues({{Data::DataType::HaveSkin, owned.ToJson()}, {Data::DataType::Coin, left}});
    Tell({"buy", KindName(), m_PageIndex, id, m_UnlockPrice, ownedBefore, left});
    ThirdParty::SendEvent::SendUnlockAchievement(kAchievement);
    // The coins are already saved, so the manager is told the new total and the negative change.
    // Without a manager the purchase still stands.
    if (GameManager::Instance)
        GameManager::Instance->TellCoinChange(left, -m_UnlockPrice, kPurchaseReason);
    // One more skin is owned now, so the refresh moves on to the next price, or hides the button
    // when the page is complete.
    UpdateInfo();
}

void SkinSelectWindow::OnClickAdButton() {
    if (!GameManager::Instance) return;
    GameManager::Instance->AdManager().ShowRewarded(
        kAdPlacement, [ref = engine::Ref<SkinSelectWindow>(this)](bool earned) {
            if (!earned || !GameManager::Instance) return;
            const int coins = RewardSetting::Instance()->SkinAdCoin();
            // The coins are given before the window is checked: a player who earned them gets them
            // even if the window has gone by then.
            GameManager::Instance->AddCoin(coins, kAdReason);
            if (!ref) return;
            // The coins given travel in the report's price field, and there is no skin id.
            Tell({"ad_coin", ref->KindName(), ref->m_PageIndex, "", coins, 0, Data::Coin()});
            ref->UpdateInfo();
        });
}

void SkinSelectWindow::OnNotificationChangeCoin(GameLib::GameEvent&) {
    // coins from elsewhere (the debug panel) count at once for the buy button
    if (!IsOpen() || !UnlockButton || !UnlockButton->gameObject()->ActiveSelf()) return;
    // The price depends on the skins owned and not on the coins, so the one stored by the last
    // UpdateInfo still holds and no full refresh is needed.
    const bool can = Data::Coin() >= m_UnlockPrice;
    if (UnlockButton->Interactable() != can) {
        UnlockButton->SetInteractable(can);
        UiTrace::InteractableChanged(UnlockButton->gameObject(), can);
    }
    if (UnlockDisabled) UnlockDisabled->SetActive(!can);
}

// --- refresh ---------------------------------------------------------------------------------

std::vector<SkinPage> SkinSelectWindow::Pages() const {
    // The enum's number is the key of the page table, so the values of SkinType must match it.
    return SkinPageSetting::Instance()->GetPageList(static_cast<int>(SkinCategory));
}

void SkinSelectWindow::UpdateInfo() {
    const Data::SkinData owned = OwnedSkins();
    const std::string selected =
        SkinCategory == SkinType::Hat ? Data::SelectSkin() : Data::SelectMat();
    const std::vector<SkinPage> pages = Pages();
    const int count = static_cast<int>(pages.size());
    // Guarded because clamp needs its upper bound not below its lower one, and without pages that
    // bound would be -1.
    if (count > 0) m_PageIndex = std::clamp(m_PageIndex, 0, count - 1);
    // An empty page stands in when there are none, so the loop below hides every cell. It is
    // static because page refers to it for the rest of the method.
    static const SkinPage kNone{};
    const SkinPage& page = count > 0 ? pages[static_cast<size_t>(m_PageIndex)] : kNone;

    int shown = 0, have = 0;
    SkinIcon* selectedIcon = nullptr;
    for (size_t i = 0; i < SkinIconList.size(); ++i) {
        SkinIcon* icon = SkinIconList[i];
        if (!icon) continue;
        // Cleared on each cell first, since the cells are reused from page to page; turning off
        // hides the marks without raising a click.
        if (icon->Toggle) icon->Toggle->SetIsOn(false);
        if (i < page.SkinList.size()) {
            const std::string& id = page.SkinList[i];
            SetShown(icon->gameObject(), true);
            icon->SetItemID(id);
            const bool lock = !owned.Has(id);
            icon->SetIsLock(lock);
            // When the worn skin is on another page this stays null, and no cell here is marked.
            if (id == selected) selectedIcon = icon;
            ++shown;
            if (!lock) ++have;
        } else {
            SetShown(icon->gameObject(), false);
        }
    }
    // turned on last, so its change reaches the window once, as the selection
    if (selectedIcon) selectedIcon->SetIsSelected(true);

    // A secret page swaps both buttons for the info panel.
    if (page.Rarity == SkinRarity::Secret) {
        SetShown(PageInfo, true);
        SetButtonShown(AdCoinButton, false);
        SetButtonShown(UnlockButton, false);
    } else {
        SetShown(PageInfo, false);
        if (have < shown) {
            const std::vector<int> prices =
                SkinPriceSetting::Instance()->GetSkinPriceList(static_cast<int>(page.Rarity));
            // The price rises or falls with progress on the page: the count of owned skins is the
            // index into the rarity's list. With prices 100, 200, 300 and two skins owned the next
            // costs 300. Past the end of the list the largest int remains, shown as a dash.
            int price = std::numeric_limits<int>::max();
            if (have < static_cast<int>(prices.size()))
                price = prices[static_cast<size_t>(have)];
            else
                engine::Log::Warning(std::string("Skin shop: no price for a ") + KindName() +
                                     " page with " + std::to_string(have) +
                                     " skins owned; the page cannot be bought");
            // Kept for OnClickUnlockButton, which charges this amount, and for the coin
            // notification.
            m_UnlockPrice = price;
            if (UnlockPriceText) {
                const std::string text = price == std::numeric_limits<int>::max()
                                             ? std::string("-")
                                             : std::to_string(price);
                // Set and traced on a real change alone, so repeated refreshes add nothing to the
                // trace.
                if (UnlockPriceText->Text() != text) {
                    UnlockPriceText->SetText(text);
                    UiTrace::TextChanged(UnlockPriceText->gameObject(), text);
                }
            }
            SetButtonShown(UnlockButton, true);
            const bool can = Data::Coin() >= price;
            if (UnlockButton && UnlockButton->Interactable() != can) {
                UnlockButton->SetInteractable(can);
                UiTrace::InteractableChanged(UnlockButton->gameObject(), can);
            }
            if (UnlockDisabled) UnlockDisabled->SetActive(!can);
        } else {
            // Everything shown is owned. The ad button below stays, since coins are still of use
            // on other pages.
            SetButtonShown(UnlockButton, false);
        }
        if (AdCoinText) {
            const std::string text = "+" + std::to_string(RewardSetting::Instance()->SkinAdCoin());
            if (AdCoinText->Text() != text) {
                AdCoinText->SetText(text);
                UiTrace::TextChanged(AdCoinText->gameObject(), text);
            }
        }
        SetButtonShown(AdCoinButton, true);
    }

    SetShown(PrevArrow, m_PageIndex > 0);
    // On the last of 3 pages 2 < 2 fails and the arrow hides; with no pages the bound is -1 and it
    // hides as well.
    SetShown(NextArrow, m_PageIndex < count - 1);
    for (size_t i = 0; i < PageDotList.size(); ++i) {
        if (PageDotList[i]) PageDotList[i]->SetActive(static_cast<int>(i) < count);
        // The lit list may be shorter than the dot list, so its length is checked separately.
        if (i < PageDotOnList.size() && PageDotOnList[i])
            PageDotOnList[i]->SetActive(static_cast<int>(i) == m_PageIndex);
    }
}

}  // namespace TavrikBattle
