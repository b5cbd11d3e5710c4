/*
 * Builds the overlay's widgets in code, keeps them hidden, and shows them only if a setting read
 * after the remote fetch says so. CreateScreen wires the fields, Awake hides the root group, and
 * Start runs the wait that ends in Decide. Decide connects the buttons and fills the rows once;
 * from then on clicks only fade the list group in or out and change the page. Row texts are never
 * rewritten after the fill: ShowPage just activates and places rows.
 */
#include "game/debug/EnableProdDebug.h"

#include "game/services/ThirdPartyManager.h"

#include <algorithm>

#include "game/data/Config.h"
#include "game/data/ConfigData.h"
#include "game/data/StaticValues.h"
#include "game/debug/CheckRemoteConfigItem.h"
#include "game/debug/ConfigValueSource.h"
#include "game/shell/SetLocalization.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace TavrikBattle {

using ThirdParty::Config;
using ThirdParty::ConfigData;

namespace {

// Over every screen of the game, under nothing.
constexpr int kSortOrder = 900;
// A full page of 25 rows takes 25 * 30 = 750 units of height.
constexpr float kRowHeight = 30.0f;
constexpr float kUnderTopBar = 136.0f;
// A row shows the start of a long text (the per-level lists, the enemy behaviour document):
// as much as its column holds.
constexpr size_t kShownTextMax = 12;

// Alpha alone would leave an invisible group catching touches, so input is switched together with
// it. A missing group is ignored.
void SetGroup(ui::CanvasGroup* group, bool shown) {
    if (!group) return;
    group->SetAlpha(shown ? 1.0f : 0.0f);
    group->SetInteractable(shown);
    group->SetBlocksRaycasts(shown);
}

// The anchor also serves as pivot, so position is the offset between matching corners: anchor {1,
// 1} with {-12, -12} puts the button's top right corner 12 units in from the parent's.
ui::Button* MakeButton(ui::RectTransform* parent, const char* name, const char* text,
                       engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
    ui::RectTransform* rt = ui::RectTransform::Create(name, parent);
    rt->Place(anchor, position, size);
    rt->SetPivot(anchor);
    auto* image = rt->gameObject()->AddComponent<ui::Image>();
    image->SetColor({0.1f, 0.12f, 0.18f, 0.85f});
    auto* button = rt->gameObject()->AddComponent<ui::Button>();
    ui::RectTransform* caption = ui::RectTransform::Create("Text", rt);
    caption->Stretch();
    auto* label = caption->gameObject()->AddComponent<ui::Label>();
    label->SetText(text);
    label->SetFontSize(20);
    label->SetRichText(false);
    return button;
}

// The limit counts bytes, not characters. In UTF-8 a byte of the form 10xxxxxx continues a
// character, so the cut steps back to a lead byte: one ASCII letter and six two-byte characters
// make 13 bytes, byte 12 is a continuation, and the cut moves to 11, keeping the letter and five
// characters before the ellipsis.
std::string Shown(std::string text) {
    if (text.size() <= kShownTextMax) return text;
    // cut between characters, never inside one
    size_t cut = kShownTextMax;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + "…";
}

}  // namespace

EnableProdDebug* EnableProdDebug::CreateScreen(engine::Transform* parent) {
    engine::Runtime::BuildScope scope;
    engine::GameObject* root = engine::GameObject::Create("EnableProdDebug", parent);
    auto* canvas = root->AddComponent<ui::Canvas>();
    canvas->SetSortOrder(kSortOrder);
    root->AddComponent<ui::CanvasScaler>();
    auto* overlay = root->AddComponent<EnableProdDebug>();
    // Awake hides the overlay through this field, and SetGroup does nothing on null, so the field
    // has to be set before Awake runs.
    overlay->rootCanvasGroup = root->AddComponent<ui::CanvasGroup>();
    ui::RectTransform* screen = ui::RectTransform::Of(root);

    // under the game's top bar, whose counters and settings button stay in sight and in reach
    overlay->mediationDebuggerButton =
        MakeButton(screen, "MediationDebuggerButton", "Mediation Debugger", {0, 1},
                   {12, -kUnderTopBar}, {230, 48});
    overlay->openCheckRemoteConfigButton =
        MakeButton(screen, "OpenCheckRemoteConfigButton", "Remote Config", {1, 1},
                   {-12, -kUnderTopBar}, {200, 48});

    ui::RectTransform* list = ui::RectTransform::Create("RemoteConfigList", screen);
    list->Stretch();
    list->gameObject()->AddComponent<ui::Image>()->SetColor({0.02f, 0.03f, 0.06f, 0.92f});
    // A group of its own lets the list open and close while the root stays shown. It is not hidden
    // here; Decide does that when it reveals the root.
    overlay->remoteConfigListCanvasGroup = list->gameObject()->AddComponent<ui::CanvasGroup>();
    overlay->closeCheckRemoteConfigButton =
        MakeButton(list, "CloseCheckRemoteConfigButton", "Close", {1, 1}, {-12, -12}, {140, 48});
    // the one caption of the overlay that is the game's own: it reads in the device language
    engine::GameObject* close = overlay->closeCheckRemoteConfigButton->gameObject();
    HyperCasualTemplate::SetLocalization::AddTo(close, "Close",
                                                close->GetComponentInChildren<ui::Label>());
    overlay->previousPageButton =
        MakeButton(list, "PreviousPageButton", "◀", {0, 0}, {12, 12}, {90, 52});
    overlay->nextPageButton = MakeButton(list, "NextPageButton", "▶", {1, 0}, {-12, 12}, {90, 52});
    ui::RectTransform* page = ui::RectTransform::Create("PageLabel", list);
    page->Place({0.5f, 0}, {0, 38}, {300, 40});
    overlay->pageLabel = page->gameObject()->AddComponent<ui::Label>();
    overlay->pageLabel->SetFontSize(20);
    overlay->pageLabel->SetRichText(false);

    overlay->rootConfigList = ui::RectTransform::Create("ConfigList", list);
    overlay->rootConfigList->Stretch(16, 76, 16, 72);
    overlay->checkRemoteConfigItem = CheckRemoteConfigItem::Template(kRowHeight);
    return overlay;
}

void EnableProdDebug::Awake() {
    // Hidden first, activated second, so the overlay is already transparent and deaf to touches
    // when its object becomes active.
    SetGroup(rootCanvasGroup, false);
    if (rootCanvasGroup) rootCanvasGroup->gameObject()->SetActive(true);
}

void EnableProdDebug::Start() {
    StartCoroutine(WaitForFetch());
}

// Both callbacks may be unset, and calling an empty std::function throws, hence the tests.
// Reachability is asked once, before the loop; after that only FetchFinished ends the wait,
// checked once a frame.
engine::Routine EnableProdDebug::WaitForFetch() {
    auto fetched = [] { return FetchFinished && FetchFinished(); };
    auto offline = [] { return !NetworkReachable || !NetworkReachable(); };
    if (!fetched() && !offline())
        while (!fetched())
            co_await engine::NextFrame();
    Decide();
}

void EnableProdDebug::Decide() {
    // Read after the wait, so that a fetched value can count. When it is false the overlay stays
    // hidden, without listeners or rows.
    if (!ConfigData::GetValue<bool>(Config::EnableProdDebug)) return;
    // This part must run only once: a second pass would add every listener and every row again.
    m_Shown = true;
    SetGroup(rootCanvasGroup, true);
    ShowList(false);
    if (mediationDebuggerButton)
        mediationDebuggerButton->OnClick().AddListener([] {
            // Looked up at the click, not when connecting, so a callback or manager set later
            // still counts. The callback takes precedence over the manager.
            if (OpenMediationDebugger)
                OpenMediationDebugger();
            else if (auto* manager = HyperCasualTemplate::StaticValues::ThirdPartyManager)
                manager->ShowMediationDebugger();
            else
                engine::Log::Info("ThirdPartyManager is not found.");
        });
    if (openCheckRemoteConfigButton)
        openCheckRemoteConfigButton->OnClick().AddListener([this] { ShowList(true); });
    if (closeCheckRemoteConfigButton)
        closeCheckRemoteConfigButton->OnClick().AddListener([this] { ShowList(false); });
    if (previousPageButton)
        previousPageButton->OnClick().AddListener([this] { ShowPage(m_Page - 1); });
    if (nextPageButton) nextPageButton->OnClick().AddListener([this] { ShowPage(m_Page + 1); });
    FillList();
}

// m_Rows keeps the order of GetConfigs, and a row's index there decides its page and its place on
// it.
void EnableProdDebug::FillList() {
    if (!rootConfigList || !checkRemoteConfigItem) return;
    for (Config key : ConfigData::GetConfigs()) {
        engine::GameObject* row = checkRemoteConfigItem.Instantiate(rootConfigList->transform());
        auto* item = row->GetComponent<CheckRemoteConfigItem>();
        if (!item) continue;
        const auto source = ConfigValueSource::Of(key);
        if (item->key) item->key->SetText(ThirdParty::ToString(key));
        if (item->value)
            item->value->SetText(
                Shown(ConfigValueSource::ValueText(key, ConfigData::GetBoxedValue(key))));
        if (item->source) item->source->SetText(ConfigValueSource::ToString(source));
        m_Rows.push_back(item);
    }
    // Without this call the new rows would be neither placed nor limited to the first page, and
    // the page label would stay unset.
    ShowPage(0);
}

// Rounds up: 60 rows give (60 + 24) / 25 = 3 pages, 50 give 2. An empty list still counts as one
// page, which keeps the upper bound of the clamp in ShowPage from falling below zero.
int EnableProdDebug::PageCount() const {
    return std::max(1, static_cast<int>((m_Rows.size() + kRowsPerPage - 1) / kRowsPerPage));
}

void EnableProdDebug::ShowPage(int page) {
    // The page buttons pass m_Page - 1 or + 1 unchecked; clamping here makes a step past either
    // end stay on that end.
    m_Page = std::clamp(page, 0, PageCount() - 1);
    for (size_t i = 0; i < m_Rows.size(); ++i) {
        const int onPage = static_cast<int>(i) / kRowsPerPage;
        engine::GameObject* row = m_Rows[i]->gameObject();
        row->SetActive(onPage == m_Page);
        // Positions restart at the top on every page: row 30 is on page 1 at 30 % 25 = 5, so its y
        // is -150.
        if (auto* rt = ui::RectTransform::Of(row))
            rt->SetAnchoredPosition({0, -kRowHeight * static_cast<float>(i % kRowsPerPage)});
    }
    // Pages are counted from zero inside and from one in the label. The mode is read at each page
    // change, whereas the rows keep the values of the fill.
    if (pageLabel)
        pageLabel->SetText(
            std::to_string(m_Page + 1) + " / " + std::to_string(PageCount()) + "  (" +
            std::to_string(m_Rows.size()) + " settings, " +
            (ConfigData::Mode() == ConfigData::ConfigMode::Remote ? "Remote" : "Local") + ")");
}

// The group's alpha is the only record of the list's state; ShowList sets it to 1 or 0.
bool EnableProdDebug::IsListShown() const {
    return remoteConfigListCanvasGroup && remoteConfigListCanvasGroup->Alpha() > 0;
}

void EnableProdDebug::ShowList(bool show) {
    SetGroup(remoteConfigListCanvasGroup, show);
}

}  // namespace TavrikBattle
