#include "app/GameSession.h"

#include "app/UiOverlayDrawer.h"
#include "app/WindowBridge.h"
#include "game/core/GameEventManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/SceneName.h"
#include "game/scenes/GameScenes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Random.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderSystem.h"

namespace tavrik {

std::filesystem::path GameSession::PreferenceFile(const std::filesystem::path& dataDir) {
    return dataDir / "preferences.db";
}

GameSession::GameSession(const Setup& setup)
    : dataDir_(setup.dataDir.empty() ? prefs::DefaultDataDir() : setup.dataDir) {
    if (setup.throwaway)
        prefs::PlayerPrefs::OpenInMemory();
    else
        prefs::PlayerPrefs::Open(PreferenceFile(dataDir_));
    // Headless runs never open an audio device; the main scene's sound source plays silently.
    audio::AudioSystem::ForceNullBackend(setup.headless || !setup.sound);
    if (setup.seed) engine::Random::InitState(*setup.seed);
    runtime_ = std::make_unique<engine::Runtime>();
    if (!setup.headless) OpenWindow(setup);
    TavrikBattle::GameScenes::Register(*runtime_);
}

// The window comes before anything else is plugged in: the render system reads the window's
// events first in every frame, the bridge passes them on, and the UI (made after) routes them
// in the same frame.
void GameSession::OpenWindow(const Setup& setup) {
    render::RenderOptions options = setup.window;
    options.backend = render::RenderOptions::Backend::Gl;
    renderer_ = render::RenderSystem::Install(options);
    if (renderer_->IsHeadless()) {
        windowError_ =
            renderer_->LastError().empty() ? "the window did not open" : renderer_->LastError();
        return;
    }
    runtime_->AddSystem<WindowBridge>(*renderer_);
    uiDrawer_ = std::make_unique<UiOverlayDrawer>();
    renderer_->AddOverlayDrawer(
        [drawer = uiDrawer_.get()](render::Overlay& o) { drawer->Draw(o); });
    if (setup.sound) runtime_->EnsureSystem<audio::AudioSystem>();
}

GameSession::~GameSession() {
    runtime_.reset();
    uiDrawer_.reset();
    GameLib::GameEventManager::RemoveEventHandleAll();
    TavrikBattle::PlayerManager::Clear();
    prefs::PlayerPrefs::Close();
}

void GameSession::Boot() {
    runtime_->LoadSceneNow(GameLib::SceneName::Loading);
}

}  // namespace tavrik
