#pragma once

#include <memory>
#include <string>

#include "game/data/ConfigData.h"
#include "platform/devpanel/OptionList.h"
#include "platform/rx/Subject.h"

namespace TavrikBattle {

// The developer's options object: what the debug panel lists, page by page ("RemoteConfig",
// "General"), and what --debug NAME=VALUE sets on the command line. It switches the settings
// store between remote and local values, resets or reloads the game, unlocks every skin, sets
// the level and the coins, and holds the display and enemy switches.
//
// The switches the game reads during play are the fixed ones of OptionSetting; this object
// keeps its own copies, as the panel shows them, and writes each change through to the game's
// switch of the same name, so the forced enemy pattern, the enemy's action label, the finishing
// slow motion and the time-scale slider follow the panel at once.
//
// Beside the game's own members it lists, on a page "Capture", capture mode and the target
// frame rate, for store pictures and device checks.
//
// Nothing in the game makes one: the window session and the command line register one.
class DebugOptions {
public:
    using ConfigMode = ThirdParty::ConfigData::ConfigMode;

    // The registered options object, or none.
    static DebugOptions* Current();
    // Registers `options` (none unregisters); the object must outlive its registration.
    static void Register(DebugOptions* options);

    DebugOptions();
    ~DebugOptions();
    DebugOptions(const DebugOptions&) = delete;
    DebugOptions& operator=(const DebugOptions&) = delete;

    // --- own switches (initial values as the game's own) -------------------------------
    bool EnableLifeGauge = false;
    bool DisplayUI = true;
    bool DisplayUI_SettingButton = true;
    bool DisplayUI_PullMarker = true;
    bool DisplayUI_Tutorial = true;
    bool DisplayUI_Level = true;
    bool DisplayUI_Coin = true;
    bool DisplayUI_Skin = true;
    bool DisplayUI_PowUp = true;
    bool DisplayUI_WeekPoint = true;
    bool DisplayUI_ResultReword = true;
    bool Display_SmokeEffect = true;
    bool EnableTimeScale = false;
    float DeadlyStopTime = 0.6f;
    float DeadlyStopSpeed = 0.08f;
    bool ShowEnemyActionInfo = false;
    std::string ForceEnemyAction;  // a pattern letter, or empty for the AI's own choice
    float ForceEnemyActionParam1 = 0.0f;
    float ForceEnemyActionParam2 = 0.0f;

    // --- ranges of the numbers (the panel and the command line keep to them) -----------
    static constexpr int kLevelMin = 1, kLevelMax = 500;
    static constexpr int kCoinMax = 999999999;
    static constexpr float kDeadlyStopTimeMax = 5.0f;  // real seconds
    static constexpr float kDeadlyStopSpeedMax = 1.0f;
    static constexpr float kForceParamLimit = 100.0f;  // either way
    static constexpr int kFrameRateMin = 15, kFrameRateMax = 240;

    // --- properties and commands ---------------------------------------------------------
    // The settings store's mode. Setting it to Local re-reads every saved local value first;
    // every setting's name is then announced as changed, in key order, and the panel refreshes.
    ConfigMode configMode() const;
    void SetConfigMode(ConfigMode mode);
    // A new remote-configuration fetch through the service manager.
    void FetchRemoteData();
    // The service manager's banner; without a manager it reads false.
    bool ToggleBannerAd() const;
    void SetToggleBannerAd(bool on);
    void MediationDebugger();
    // "Reset Game": every saved key deleted, the bus emptied, the fighter registry cleared,
    // "Main" loaded.
    void DeleteAll();
    // Every hat and then every body material of the skin catalogue that is not owned yet
    // becomes owned, in catalogue order.
    void OpenAllSkin();
    int Level() const;
    void SetLevel(int level);
    int Coin() const;
    // Stores the coins and tells the HUD at once (NotificationChangeCoin with the stored count).
    void SetCoin(int coin);
    // The bus emptied, the registry cleared, the stage, tuning and enemy tables read again, and
    // "Main" loaded.
    void ReloadStage();
    void CopyRemotConfigToLocal();
    // Capture mode (the screens hidden for clean pictures), saved in the preference store.
    bool CaptureMode() const;
    void SetCaptureMode(bool on);
    // The frame rate the window holds to.
    int TargetFrameRate() const;
    void SetTargetFrameRate(int fps);
    void Dummy1() {}
    void Dummy2() {}
    void Dummy3() {}

    // The switches above, written to the game's own (OptionSetting) and the live enemy's label.
    void ApplySwitches();

    // (sender, property name) of every change made through the properties and the panel.
    struct PropertyChange {
        DebugOptions* sender;
        std::string name;
    };
    rx::Subject<PropertyChange>& PropertyChanged() { return m_PropertyChanged; }

    // The members as the panel lists them: categories, labels, sort orders and ranges.
    const devpanel::OptionList& Options() const { return *m_Options; }
    devpanel::OptionList& Options() { return *m_Options; }
    // Tells the panel to read every value again; logs "Refresh Option Panel".
    void RefreshPanel();

private:
    void BuildOptions();
    void Changed(const std::string& name);

    std::unique_ptr<devpanel::OptionList> m_Options;
    rx::Subject<PropertyChange> m_PropertyChanged;
};

}  // namespace TavrikBattle
