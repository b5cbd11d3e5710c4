#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/core/BaseGameObject.h"
#include "game/data/Data.h"
#include "game/tables/SkinPage.h"
#include "platform/tween/Tween.h"

namespace engine {
class GameObject;
}
namespace ui {
class Button;
class CanvasGroup;
class Image;
class Label;
}  // namespace ui

namespace TavrikBattle {

class SkinIcon;

// One window of the skin shop: a paged grid of the skins of one kind (hats or body
// materials). Owned skins are worn at once when clicked; locked ones are bought page by page,
// one of the page's locked skins at random for the page's price; a rewarded ad gives coins.
// Secret pages only show what they hold. The HUD holds one window per kind and its tabs
// switch between them.
class SkinSelectWindow : public GameLib::BaseGameObject {
public:
    enum class SkinType { Hat = 0, Material = 1 };
    static constexpr float OPEN_TIME = 0.2f;

    // --- set by the scene -----------------------------------------------------------------
    SkinType SkinCategory = SkinType::Hat;
    ui::CanvasGroup* CanvasGroup = nullptr;
    std::vector<SkinIcon*> SkinIconList;
    ui::Button* UnlockButton = nullptr;
    ui::Label* UnlockPriceText = nullptr;
    ui::Button* AdCoinButton = nullptr;
    ui::Label* AdCoinText = nullptr;
    engine::GameObject* SkinCamera = nullptr;
    engine::GameObject* PageInfo = nullptr;
    engine::GameObject* PrevArrow = nullptr;
    engine::GameObject* NextArrow = nullptr;
    // One dot per page slot: the shown page's lit, the rest dim, past the last page hidden.
    std::vector<engine::GameObject*> PageDotList;
    std::vector<engine::GameObject*> PageDotOnList;
    // The veil over the buy button while the coins do not cover the price.
    engine::GameObject* UnlockDisabled = nullptr;

    // --- operations -----------------------------------------------------------------------
    void Open(bool animation);
    void Close(bool animation);
    void Show();
    void Hide();
    void UpdateInfo();

    // Button handlers.
    void OnClickCloseButton();
    void OnClickSkinTab();
    void OnClickGoalTab();
    void OnClickPrevPageButton();
    void OnClickNextPageButton();
    void OnClickSkinItem(const std::string& id);
    void OnClickUnlockButton();
    void OnClickAdButton();

    int PageIndex() const { return m_PageIndex; }
    int UnlockPrice() const { return m_UnlockPrice; }
    bool IsOpen() const;
    // "Hat" or "Material".
    const char* KindName() const;

    // The owned skins as the shop counts them: the saved list without the ids the catalogue
    // does not know (one warning per saved list that names such ids).
    static HyperCasualTemplate::Data::SkinData OwnedSkins();

    // What the shop did, for the simulator's trace: a purchase, a new selection, the coins of
    // a watched ad.
    struct Report {
        std::string action;  // "buy", "select", "ad_coin"
        std::string window;  // "Hat", "Material"
        int page = 0;
        std::string id;  // buy, select
        int price = 0;   // buy: the coins paid; ad_coin: the coins given
        int owned = 0;   // buy: skins of the page owned before
        int coin = 0;    // the coins after
    };
    using Observer = std::function<void(const Report&)>;
    static void SetObserver(Observer observer);

    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<SkinPage> Pages() const;
    void SetCameraOn(bool on);
    void FadeTo(float alpha, std::function<void()> done);
    void OnNotificationChangeCoin(GameLib::GameEvent& e);
    static void Tell(const Report& report);

    int m_PageIndex = 0;
    int m_UnlockPrice = 0;
    tween::Tween m_Fade;
};

}  // namespace TavrikBattle
