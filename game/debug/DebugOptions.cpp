/*
 * Backs the developer options panel: getters, setters and commands that act on the game, and the
 * list of rows that calls them. The constructor builds the rows, whose closures hold `this`; the
 * object owns the list. A row for one of the object's own fields stores the value, runs
 * ApplySwitches to copy fields into OptionSetting, then announces the name through Changed. Rows
 * such as level, coin and config mode go to the game's own stores instead and keep no copy here.
 */
#include "game/debug/DebugOptions.h"

#include "game/services/ThirdPartyManager.h"

#include "game/core/GameEventManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/SceneName.h"
#include "game/data/Data.h"
#include "game/data/OptionSetting.h"
#include "game/data/StaticValues.h"
#include "game/debug/DebugCaptureMode.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyActionSetting.h"
#include "game/tables/SkinSetting.h"
#include "game/tables/StageSetting.h"
#include "game/tables/UpgradeSetting.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/prefs/PreferenceStore.h"

namespace TavrikBattle {

using devpanel::PanelOption;
using devpanel::PanelValue;
using HyperCasualTemplate::Data;
using ThirdParty::ConfigData;
using ThirdParty::OptionSetting;
using Kind = PanelOption::Kind;

namespace {

// The object last handed to Register, not owned; null until then and again once that object is
// destroyed.
DebugOptions* s_current = nullptr;

constexpr const char* kRemoteConfig = "RemoteConfig";
constexpr const char* kGeneral = "General";
constexpr const char* kCapture = "Capture";
constexpr const char* kNoManager = "ThirdPartyManager is not found.";
// the spacer rows' label: blank, as wide as a short label
constexpr const char* kSpacer = "                  ";

// Every bus handler and every fighter goes before "Main" is built again, as a level change does.
void ClearSceneRegistries() {
    // Callers run this just before LoadScene, so that the scene being loaded registers its
    // handlers and fighters into empty registries.
    GameLib::GameEventManager::RemoveEventHandleAll();
    PlayerManager::Clear();
}

}  // namespace

DebugOptions* DebugOptions::Current() {
    return s_current;
}

void DebugOptions::Register(DebugOptions* options) {
    // Replaces whatever was registered before without destroying it.
    s_current = options;
}

// The list has to exist before BuildOptions runs, since that dereferences it at once.
DebugOptions::DebugOptions() : m_Options(std::make_unique<devpanel::OptionList>()) {
    BuildOptions();
}

DebugOptions::~DebugOptions() {
    // Only the registered object clears the pointer. When a newer one has been registered in the
    // meantime, destroying the older leaves the newer in place.
    if (s_current == this) s_current = nullptr;
}

// --- properties and commands ----------------------------------------------------------------

DebugOptions::ConfigMode DebugOptions::configMode() const {
    return ConfigData::Mode();
}

// The order matters: the mode is switched first, and for Local the saved preferences are read
// again, before anyone is told, so a listener that reads a setting on the notification gets the
// value of the new mode. Every config key is announced because the switch can change where each of
// them is read from.
void DebugOptions::SetConfigMode(ConfigMode mode) {
    ConfigData::SetMode(mode);
    if (mode == ConfigMode::Local) ConfigData::ReloadPreferences();
    for (const std::string& key : ConfigData::GetConfigKeys())
        Changed(key);
    RefreshPanel();
}

void DebugOptions::FetchRemoteData() {
    // the fetch belongs to the service manager
    if (auto* manager = HyperCasualTemplate::StaticValues::ThirdPartyManager)
        manager->FetchRemoteConfig();
    else
        engine::Log::Info(kNoManager);
}

bool DebugOptions::ToggleBannerAd() const {
    auto* manager = HyperCasualTemplate::StaticValues::ThirdPartyManager;
    // Without a manager the switch reads as off.
    return manager && manager->IsShowBanner();
}

void DebugOptions::SetToggleBannerAd(bool on) {
    if (auto* manager = HyperCasualTemplate::StaticValues::ThirdPartyManager)
        manager->SetIsShowBanner(on);
    else
        engine::Log::Info(kNoManager);
}

void DebugOptions::MediationDebugger() {
    if (auto* manager = HyperCasualTemplate::StaticValues::ThirdPartyManager)
        manager->ShowMediationDebugger();
    else
        engine::Log::Info(kNoManager);
}

// Clears the whole preference store and flushes, then loads "Main" again. The wipe comes before
// the load, so whatever the new scene reads from the store finds nothing saved.
void DebugOptions::DeleteAll() {
    prefs::PlayerPrefs::DeleteAll();
    prefs::PlayerPrefs::Save();
    ClearSceneRegistries();
    engine::SceneManager::LoadScene(GameLib::SceneName::Main);
}

void DebugOptions::OpenAllSkin() {
    // Works on a copy and stores it once at the end. Hats and materials share the one list of
    // owned IDs, and an ID that Has already reports is skipped, so a repeated run adds no second
    // entry.
    Data::SkinData owned = Data::Skin();
    const SkinSetting* catalogue = SkinSetting::Instance();
    for (const HatSkin& hat : catalogue->HatSkinList)
        if (!owned.Has(hat.ID)) owned.HaveSkin.push_back(hat.ID);
    for (const MaterialSkin& material : catalogue->MaterialSkinList)
        if (!owned.Has(material.ID)) owned.HaveSkin.push_back(material.ID);
    Data::SetSkin(owned);
}

int DebugOptions::Level() const {
    return Data::CurrentLevel();
}

// Stores and announces the number only; nothing here rebuilds the running scene, which is what
// ReloadStage is for.
void DebugOptions::SetLevel(int level) {
    Data::SetCurrentLevel(level);
    Changed("Level");
}

int DebugOptions::Coin() const {
    return Data::Coin();
}

void DebugOptions::SetCoin(int coin) {
    Data::SetCoin(coin);
    Changed("Coin");
    // Sent after the store is written, and with the amount read back from Data rather than the
    // argument, so listeners get what is really held.
    GameLib::GameEventManager::SendEvent(GameLib::GameEventType::NotificationChangeCoin,
                                         Data::Coin());
}

// Loads "Main" again with fresh tables. The three table instances are dropped before the load, so
// the new scene does not start on the ones in use until now. Unlike DeleteAll, it leaves the
// preference store alone.
void DebugOptions::ReloadStage() {
    ClearSceneRegistries();
    StageSetting::DestroyInstance();
    UpgradeSetting::DestroyInstance();
    EnemyActionSetting::DestroyInstance();
    engine::SceneManager::LoadScene(GameLib::SceneName::Main);
}

void DebugOptions::CopyRemotConfigToLocal() {
    ConfigData::CopyRemoteToLocal();
}

bool DebugOptions::CaptureMode() const {
    return HyperCasualTemplate::DebugCaptureMode::CaptureMode();
}

void DebugOptions::SetCaptureMode(bool on) {
    // This call saves the flag and reaches the capture components; Changed below only tells the
    // listeners of this object.
    HyperCasualTemplate::DebugCaptureMode::SetCaptureMode(on);
    Changed("CaptureMode");
}

int DebugOptions::TargetFrameRate() const {
    // Time is asked only while a runtime exists; without one the answer is -1.
    return engine::Runtime::HasCurrent() ? engine::Time::TargetFrameRate() : -1;
}

void DebugOptions::SetTargetFrameRate(int fps) {
    if (engine::Runtime::HasCurrent()) engine::Time::SetTargetFrameRate(fps);
    Changed("TargetFrameRate");
}

// Each call writes the whole group, not just the field that changed, so a value set directly in
// OptionSetting is replaced by the one held here. A new switch that the game reads through
// OptionSetting needs its line here besides its field and its row.
void DebugOptions::ApplySwitches() {
    OptionSetting::DisplayUI_SettingButton = DisplayUI_SettingButton;
    OptionSetting::DisplayUI_PullMarker = DisplayUI_PullMarker;
    OptionSetting::DisplayUI_Tutorial = DisplayUI_Tutorial;
    OptionSetting::DisplayUI_Level = DisplayUI_Level;
    OptionSetting::DisplayUI_Coin = DisplayUI_Coin;
    OptionSetting::DisplayUI_Skin = DisplayUI_Skin;
    OptionSetting::DisplayUI_PowUp = DisplayUI_PowUp;
    OptionSetting::DisplayUI_WeekPoint = DisplayUI_WeekPoint;
    OptionSetting::DisplayUI_ResultReword = DisplayUI_ResultReword;
    OptionSetting::Display_SmokeEffect = Display_SmokeEffect;
    OptionSetting::EnableTimeScale = EnableTimeScale;
    OptionSetting::DeadlyStopTime = DeadlyStopTime;
    OptionSetting::DeadlyStopSpeed = DeadlyStopSpeed;
    OptionSetting::ForceEnemyAction = ForceEnemyAction;
    OptionSetting::ForceEnemyActionParam1 = ForceEnemyActionParam1;
    OptionSetting::ForceEnemyActionParam2 = ForceEnemyActionParam2;
    // the label is shown or hidden as the level starts; a live enemy follows at once
    const bool labelChanged = OptionSetting::ShowEnemyActionInfo != ShowEnemyActionInfo;
    // Assigned only after the comparison above: compared afterwards, the two would be equal and a
    // live enemy would not follow.
    OptionSetting::ShowEnemyActionInfo = ShowEnemyActionInfo;
    // The search for the enemy needs a running engine. With no runtime, or no enemy in the scene,
    // the stored switch is all that changes.
    if (labelChanged && engine::Runtime::HasCurrent())
        if (Enemy* enemy = engine::Runtime::Current().FindObjectOfType<Enemy>()) {
            if (ShowEnemyActionInfo)
                enemy->ShowDebugText();
            else
                enemy->HideDebugText();
        }
}

void DebugOptions::Changed(const std::string& name) {
    // Listeners receive this object and the name: a property name from the rows, or a config key
    // when SetConfigMode announces them.
    m_PropertyChanged.OnNext({this, name});
}

void DebugOptions::RefreshPanel() {
    m_Options->Refresh();
    engine::Log::Info("Refresh Option Panel");
}

// --- the panel's view -----------------------------------------------------------------------

void DebugOptions::BuildOptions() {
    devpanel::OptionList& list = *m_Options;
    // The three helpers capture by reference because they are used only inside this function. The
    // closures they put into a row outlive it, so those capture `this` and the member pointer by
    // value; one helper thus serves any method or field of the matching type.
    auto command = [&](const char* name, const char* category, std::string label, int sort,
                       void (DebugOptions::*run)()) {
        PanelOption o;
        o.name = name;
        o.category = category;
        o.label = std::move(label);
        o.sort = sort;
        o.kind = Kind::Command;
        o.run = [this, run] { (this->*run)(); };
        list.Add(std::move(o));
    };
    // a switch of this object's own, written through to the game's
    auto flag = [&](const char* name, const char* label, std::optional<int> sort,
                    bool DebugOptions::*field) {
        PanelOption o;
        o.name = name;
        o.category = kGeneral;
        o.label = label;
        o.sort = sort;
        o.kind = Kind::Bool;
        o.get = [this, field] { return PanelValue(this->*field); };
        // The order is field, OptionSetting, notification, so a listener that looks at either
        // place already sees the new value. The row's `kind` and the std::get here have to name
        // the same type, as std::get throws on a variant that holds another one.
        o.set = [this, field, name = std::string(name)](const PanelValue& v) {
            this->*field = std::get<bool>(v);
            ApplySwitches();
            Changed(name);
        };
        list.Add(std::move(o));
    };
    // Like `flag`, for a float with limits. The panel deals in doubles, so the field is widened on
    // the way out and narrowed on the way in: 0.1 entered reads back as about 0.100000001.
    auto decimal = [&](const char* name, const char* label, std::optional<int> sort,
                       float DebugOptions::*field, double min, double max) {
        PanelOption o;
        o.name = name;
        o.category = kGeneral;
        o.label = label;
        o.sort = sort;
        o.kind = Kind::Float;
        o.min = min;
        o.max = max;
        o.get = [this, field] { return PanelValue(static_cast<double>(this->*field)); };
        o.set = [this, field, name = std::string(name)](const PanelValue& v) {
            this->*field = static_cast<float>(std::get<double>(v));
            ApplySwitches();
            Changed(name);
        };
        list.Add(std::move(o));
    };

    {
        PanelOption o;
        o.name = "configMode";
        o.category = kRemoteConfig;
        o.sort = 1;
        o.kind = Kind::Choice;
        o.choices = {"Remote", "Local"};
        o.get = [this] {
            return PanelValue(std::string(configMode() == ConfigMode::Remote ? "Remote" : "Local"));
        };
        // The choice's text is the value passed, so "Remote" has to be spelled as in `choices`
        // above; any other text selects Local. SetConfigMode sends the notifications itself.
        o.set = [this](const PanelValue& v) {
            SetConfigMode(std::get<std::string>(v) == "Remote" ? ConfigMode::Remote
                                                               : ConfigMode::Local);
        };
        list.Add(std::move(o));
    }
    command("FetchRemoteData", kRemoteConfig, "Fetch Remote Data", 0,
            &DebugOptions::FetchRemoteData);
    {
        PanelOption o;
        o.name = "ToggleBannerAd";
        o.category = kGeneral;
        o.label = "Toggle Banner Ad";
        o.sort = 2;
        o.kind = Kind::Bool;
        // Asked from the manager at each read rather than kept in a field, so a banner switched
        // elsewhere shows correctly here.
        o.get = [this] { return PanelValue(ToggleBannerAd()); };
        o.set = [this](const PanelValue& v) { SetToggleBannerAd(std::get<bool>(v)); };
        list.Add(std::move(o));
    }
    command("MediationDebugger", kGeneral, "MediationDebugger", 0,
            &DebugOptions::MediationDebugger);
    command("DeleteAll", kGeneral, "Reset Game", 1, &DebugOptions::DeleteAll);
    command("OpenAllSkin", kGeneral, "スキン全オープン", 1001, &DebugOptions::OpenAllSkin);
    flag("EnableLifeGauge", "ライフゲージ有効", 1003, &DebugOptions::EnableLifeGauge);
    flag("ShowEnemyActionInfo", "敵アクション表示", 1010, &DebugOptions::ShowEnemyActionInfo);
    {
        PanelOption o;
        o.name = "ForceEnemyAction";
        o.category = kGeneral;
        o.label = "敵アクション強制";
        o.sort = 1011;
        o.kind = Kind::Choice;
        o.choices = {""};
        // Adds fifteen choices, "A" to "O"; emplace_back(1, letter) builds a string of one such
        // character.
        for (char letter = 'A'; letter <= 'O'; ++letter)
            o.choices.emplace_back(1, letter);
        o.get = [this] { return PanelValue(ForceEnemyAction); };
        // Written out because the field is a string, which neither `flag` nor `decimal` takes; the
        // steps and their order are the same as theirs.
        o.set = [this](const PanelValue& v) {
            ForceEnemyAction = std::get<std::string>(v);
            ApplySwitches();
            Changed("ForceEnemyAction");
        };
        list.Add(std::move(o));
    }
    // The limits lie evenly around zero, so negative parameters can be entered as well.
    decimal("ForceEnemyActionParam1", "敵アクション強制param1", 1012,
            &DebugOptions::ForceEnemyActionParam1, -kForceParamLimit, kForceParamLimit);
    decimal("ForceEnemyActionParam2", "敵アクション強制param2", 1013,
            &DebugOptions::ForceEnemyActionParam2, -kForceParamLimit, kForceParamLimit);
    {
        PanelOption o;
        o.name = "Level";
        o.category = kGeneral;
        o.label = "ステージセレクト";
        o.sort = 1019;
        o.kind = Kind::Int;
        o.min = kLevelMin;
        o.max = kLevelMax;
        o.get = [this] { return PanelValue(Level()); };
        // The level lives in Data, not in a field here, so ApplySwitches is not needed, and
        // SetLevel announces the change itself. The coin row below works the same way.
        o.set = [this](const PanelValue& v) { SetLevel(std::get<int>(v)); };
        list.Add(std::move(o));
    }
    {
        PanelOption o;
        o.name = "Coin";
        o.category = kGeneral;
        o.label = "コイン";
        o.sort = 1020;
        o.kind = Kind::Int;
        o.min = 0;
        o.max = kCoinMax;
        o.get = [this] { return PanelValue(Coin()); };
        o.set = [this](const PanelValue& v) { SetCoin(std::get<int>(v)); };
        list.Add(std::move(o));
    }
    command("ReloadStage", kGeneral, "シーン読み込み", 1020, &DebugOptions::ReloadStage);
    command("CopyRemotConfigToLocal", kGeneral, "リモート値をローカルへコピー", 1021,
            &DebugOptions::CopyRemotConfigToLocal);
    // The spacer rows have sort numbers far past the 1021 that is the highest used above, which
    // leaves room for new rows in between.
    command("Dummy1", kGeneral, kSpacer, 9003, &DebugOptions::Dummy1);
    command("Dummy2", kGeneral, kSpacer, 9004, &DebugOptions::Dummy2);
    command("Dummy3", kGeneral, kSpacer, 9005, &DebugOptions::Dummy3);
    // The rows from here to the end of this category carry no sort number; `flag` and `decimal`
    // take an optional for that, while `command` requires a number.
    flag("DisplayUI", "UI表示", std::nullopt, &DebugOptions::DisplayUI);
    flag("DisplayUI_SettingButton", "UI表示:設定ボタン", std::nullopt,
         &DebugOptions::DisplayUI_SettingButton);
    flag("DisplayUI_PullMarker", "UI表示:ひっぱりマーカー", std::nullopt,
         &DebugOptions::DisplayUI_PullMarker);
    flag("DisplayUI_Tutorial", "UI表示:チュートリアル", std::nullopt,
         &DebugOptions::DisplayUI_Tutorial);
    flag("DisplayUI_Level", "UI表示:レベル", std::nullopt, &DebugOptions::DisplayUI_Level);
    flag("DisplayUI_Coin", "UI表示:コイン", std::nullopt, &DebugOptions::DisplayUI_Coin);
    flag("DisplayUI_Skin", "UI表示:スキンボタン", std::nullopt, &DebugOptions::DisplayUI_Skin);
    flag("DisplayUI_PowUp", "UI表示:パワーアップボタン", std::nullopt,
         &DebugOptions::DisplayUI_PowUp);
    flag("DisplayUI_WeekPoint", "UI表示:弱点表示", std::nullopt,
         &DebugOptions::DisplayUI_WeekPoint);
    flag("DisplayUI_ResultReword", "UI表示:リザルトリワードボタン表示", std::nullopt,
         &DebugOptions::DisplayUI_ResultReword);
    flag("Display_SmokeEffect", "煙エフェクト表示", std::nullopt,
         &DebugOptions::Display_SmokeEffect);
    flag("EnableTimeScale", "タイムスケール表示", std::nullopt, &DebugOptions::EnableTimeScale);
    // Unlike the forced parameters, the time and the speed have ranges that start at zero.
    decimal("DeadlyStopTime", "とどめヒットストップ時間", std::nullopt,
            &DebugOptions::DeadlyStopTime, 0.0, kDeadlyStopTimeMax);
    decimal("DeadlyStopSpeed", "とどめヒットストップ速度", std::nullopt,
            &DebugOptions::DeadlyStopSpeed, 0.0, kDeadlyStopSpeedMax);

    {
        PanelOption o;
        o.name = "CaptureMode";
        o.category = kCapture;
        o.label = "Capture mode (screens hidden)";
        // Sort numbers repeat between categories: configMode and DeleteAll use 1 as well, so a
        // number means something only together with its category.
        o.sort = 1;
        o.kind = Kind::Bool;
        o.get = [this] { return PanelValue(CaptureMode()); };
        o.set = [this](const PanelValue& v) { SetCaptureMode(std::get<bool>(v)); };
        list.Add(std::move(o));
    }
    {
        PanelOption o;
        o.name = "TargetFrameRate";
        o.category = kCapture;
        o.label = "Target frame rate";
        o.sort = 2;
        o.kind = Kind::Int;
        o.min = kFrameRateMin;
        o.max = kFrameRateMax;
        // Reads the engine's current rate, so the row can show -1 while no runtime exists,
        // whatever its limits are.
        o.get = [this] { return PanelValue(TargetFrameRate()); };
        o.set = [this](const PanelValue& v) { SetTargetFrameRate(std::get<int>(v)); };
        list.Add(std::move(o));
    }
}

}  // namespace TavrikBattle
