#pragma once

#include <string>

#include "game/core/SceneName.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace HyperCasualTemplate {

// The loading scene's driver: once the service manager is up it loads the next scene, at once
// when the device is offline, else as soon as the remote-configuration fetch has finished.
//
// The waits for the services have a time limit of real time: a manager that never comes or a
// fetch that never finishes (its dependency check failed) does not hold the player on the
// loading picture; the game then starts on its local settings, with a warning. The fetch has
// a time-out of its own well inside the limit, and the social SDK's start waits at most about
// five seconds before it, so an ordinary fetch, slow or failed, always finishes first.
class Loading : public engine::Component {
public:
    static constexpr float kTimeLimitSeconds = 10.0f;

    std::string nextSceneName = GameLib::SceneName::Main;

    // Where the start is, for the loading picture.
    enum class Stage { WaitingForManager, StartingServices, Fetching, Consent, Switching };
    Stage CurrentStage() const { return m_Stage; }
    // How far the start has come, 0 to 1: each stage has its share, and a stage that takes a
    // while creeps on through its share, so the bar never stands still while the game waits.
    float Progress() const;
    // The time limit ran out before the services were ready.
    bool TimedOut() const { return m_TimedOut; }

    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }

protected:
    virtual engine::Routine _InitCheck();

    // Waits, a frame at a time, for a registered service manager; then, unless the device is
    // offline, for the fetch to finish. Sets m_Online. Either wait ends at the time limit.
    engine::Routine WaitForServices();
    void SetStage(Stage stage);
    void LoadNextScene();

    bool m_Online = false;

private:
    bool TimeIsUp();

    Stage m_Stage = Stage::WaitingForManager;
    float m_StartTime = 0;
    float m_StageTime = 0;
    bool m_TimedOut = false;
};

}  // namespace HyperCasualTemplate
