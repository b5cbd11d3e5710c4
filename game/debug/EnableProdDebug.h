#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Routine.h"

namespace ui {
class Button;
class CanvasGroup;
class Label;
class RectTransform;
}  // namespace ui

namespace TavrikBattle {

class CheckRemoteConfigItem;

// The production overlay: on a live build whose remote setting EnableProdDebug is true it
// shows two buttons over the game, one for the ad SDK's mediation debugger and one that opens
// the list of every setting with its current value and where that value comes from (default,
// local, remote or a run override), so a build's remote configuration can be checked on a
// device. It decides once, after the remote fetch, and the list is a snapshot of that moment.
class EnableProdDebug final : public engine::Component {
public:
    static constexpr int kRowsPerPage = 25;

    // --- the screen (CreateScreen builds it) ---------------------------------------------
    ui::CanvasGroup* rootCanvasGroup = nullptr;
    ui::Button* mediationDebuggerButton = nullptr;
    ui::Button* openCheckRemoteConfigButton = nullptr;
    ui::Button* closeCheckRemoteConfigButton = nullptr;
    ui::CanvasGroup* remoteConfigListCanvasGroup = nullptr;
    ui::RectTransform* rootConfigList = nullptr;
    engine::Prefab checkRemoteConfigItem;
    // Paging of the list (a phone screen holds a third of it at a readable size).
    ui::Button* previousPageButton = nullptr;
    ui::Button* nextPageButton = nullptr;
    ui::Label* pageLabel = nullptr;

    // What the overlay asks the services: whether a service manager exists and reports the
    // remote fetch as finished, and whether the network is reachable. Until the services set
    // them the game counts as offline, and the overlay decides in its first frame.
    static inline std::function<bool()> FetchFinished;
    static inline std::function<bool()> NetworkReachable;
    // What the mediation-debugger button does; without a service manager it logs
    // "ThirdPartyManager is not found.".
    static inline std::function<void()> OpenMediationDebugger;

    // A whole overlay on a canvas of its own, drawn over the game's screens, hidden.
    static EnableProdDebug* CreateScreen(engine::Transform* parent = nullptr);

    bool IsShown() const { return m_Shown; }
    bool IsListShown() const;
    const std::vector<CheckRemoteConfigItem*>& Rows() const { return m_Rows; }
    int Page() const { return m_Page; }
    int PageCount() const;
    void ShowPage(int page);

    void Awake() override;
    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    engine::Routine WaitForFetch();
    void Decide();
    void FillList();
    void ShowList(bool show);

    bool m_Shown = false;
    int m_Page = 0;
    std::vector<CheckRemoteConfigItem*> m_Rows;
};

}  // namespace TavrikBattle
