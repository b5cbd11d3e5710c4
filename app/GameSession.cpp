#include "app/GameSession.h"

#include "game/core/GameEventManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/SceneName.h"
#include "game/scenes/GameScenes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Random.h"
#include "platform/prefs/PreferenceStore.h"

namespace tavrik {

std::filesystem::path GameSession::PreferenceFile(const std::filesystem::path& dataDir) {
    return dataDir / "preferences.db";
}

GameSession::GameSession(const Setup& setup)
    : dataDir_(setup.dataDir.empty() ? prefs::DefaultDataDir() : setup.dataDir) {
    prefs::PlayerPrefs::Open(PreferenceFile(dataDir_));
    // Headless runs never open an audio device; the main scene's sound source plays silently.
    if (setup.headless) audio::AudioSystem::ForceNullBackend(true);
    if (setup.seed) engine::Random::InitState(*setup.seed);
    runtime_ = std::make_unique<engine::Runtime>();
    TavrikBattle::GameScenes::Register(*runtime_);
}

GameSession::~GameSession() {
    runtime_.reset();
    GameLib::GameEventManager::RemoveEventHandleAll();
    TavrikBattle::PlayerManager::Clear();
    prefs::PlayerPrefs::Close();
}

void GameSession::Boot() { runtime_->LoadSceneNow(GameLib::SceneName::Loading); }

}  // namespace tavrik
