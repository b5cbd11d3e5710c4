/*
 * Holds the loading scene until the services are ready or time runs out, then loads the next
 * scene. Start launches _InitCheck, which a derived class may replace; it awaits WaitForServices,
 * which moves the stage on. Progress derives the bar's position from that stage and the time spent
 * in it.
 */
#include "game/shell/Loading.h"

#include <cmath>

#include "game/data/StaticValues.h"
#include "game/services/ThirdPartyManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/sdk/NetworkReachability.h"

namespace HyperCasualTemplate {

namespace {

// Where each stage starts on the bar, and how fast a long stage creeps towards the next one
// (seconds for about two thirds of the way).
float StageStart(Loading::Stage stage) {
    switch (stage) {
        case Loading::Stage::WaitingForManager:
            return 0.05f;
        case Loading::Stage::StartingServices:
            return 0.15f;
        case Loading::Stage::Fetching:
            return 0.35f;
        case Loading::Stage::Consent:
            return 0.95f;
        case Loading::Stage::Switching:
            return 1.0f;
    }
    return 1.0f;
}
constexpr float kCreepSeconds = 1.0f;

}  // namespace

void Loading::Start() {
    m_StartTime = m_StageTime = engine::Time::UnscaledTime();
    StartCoroutine(_InitCheck());
}

float Loading::Progress() const {
    const float from = StageStart(m_Stage);
    if (m_Stage == Stage::Consent || m_Stage == Stage::Switching) return from;
    // Relies on the stages being declared in the order in which they follow on the bar.
    const Stage next = static_cast<Stage>(static_cast<int>(m_Stage) + 1);
    const float waited = engine::Time::UnscaledTime() - m_StageTime;
    // One second into StartingServices this gives 0.15 + 0.20 * 0.632, about 0.28; it nears 0.35
    // but does not pass it.
    return from + (StageStart(next) - from) * (1.0f - std::exp(-waited / kCreepSeconds));
}

void Loading::SetStage(Stage stage) {
    // The wait loop calls this every frame; without the return m_StageTime would keep restarting
    // and the bar would stand still.
    if (stage == m_Stage) return;
    m_Stage = stage;
    m_StageTime = engine::Time::UnscaledTime();
}

bool Loading::TimeIsUp() {
    // Counted from Start, so both wait loops share one limit.
    if (engine::Time::UnscaledTime() - m_StartTime < kTimeLimitSeconds) return false;
    m_TimedOut = true;
    engine::Log::Warning("The services did not get ready within " +
                         std::to_string(static_cast<int>(kTimeLimitSeconds)) +
                         " seconds; the game starts on its local settings");
    return true;
}

engine::Routine Loading::WaitForServices() {
    while (!StaticValues::ThirdPartyManager) {
        if (TimeIsUp()) co_return;
        co_await engine::NextFrame{};
    }
    m_Online = sdk::NetworkReachability::InternetReachability() !=
               sdk::NetworkReachability::Reachability::NotReachable;
    if (!m_Online) co_return;
    // The pointer is tested again each frame, as the manager clears it when destroyed.
    while (!StaticValues::ThirdPartyManager ||
           !StaticValues::ThirdPartyManager->IsFetchFirebase()) {
        const ThirdParty::ThirdPartyManager* manager = StaticValues::ThirdPartyManager;
        SetStage(manager && manager->Started() ? Stage::Fetching : Stage::StartingServices);
        if (TimeIsUp()) co_return;
        co_await engine::NextFrame{};
    }
}

engine::Routine Loading::_InitCheck() {
    co_await WaitForServices();
    LoadNextScene();
}

void Loading::LoadNextScene() {
    SetStage(Stage::Switching);
    engine::SceneManager::LoadScene(nextSceneName);
}

}  // namespace HyperCasualTemplate
