#include "app/GameSession.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <unistd.h>

#include "app/DevTools.h"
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

namespace {
// Where a throwaway data folder goes: the temporary folder the environment names, else a
// folder in memory when the system has one ($XDG_RUNTIME_DIR, /dev/shm), since the folder's
// files (the stores and the lock) live only as long as the run, and making and deleting them
// on a disk was a good part of a short run. Else the system's temporary folder.
// On failure `ec` says why and `named` which variable named the folder.
std::filesystem::path ThrowawayParent(std::error_code& ec, std::string& named) {
    for (const char* name : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"})
        if (const char* v = std::getenv(name); v && *v) {
            named = "$" + std::string(name) + " (" + v + ")";
            return std::filesystem::temp_directory_path(ec);
        }
    std::vector<std::filesystem::path> inMemory;
    if (const char* v = std::getenv("XDG_RUNTIME_DIR"); v && *v) inMemory.emplace_back(v);
    inMemory.emplace_back("/dev/shm");
    for (const auto& dir : inMemory) {
        std::error_code ignored;
        if (std::filesystem::is_directory(dir, ignored) && ::access(dir.c_str(), W_OK | X_OK) == 0)
            return dir;
    }
    return std::filesystem::temp_directory_path(ec);
}
}  // namespace

std::filesystem::path GameSession::PreferenceFile(const std::filesystem::path& dataDir) {
    return dataDir / "preferences.db";
}

GameSession::GameSession(const Setup& setup) {
    if (!OpenData(setup)) return;
    // Headless runs never open an audio device; the main scene's sound source plays silently.
    audio::AudioSystem::ForceNullBackend(setup.headless || !setup.sound);
    if (setup.seed) engine::Random::InitState(*setup.seed);
    runtime_ = std::make_unique<engine::Runtime>();
    if (!setup.headless) OpenWindow(setup);
    TavrikBattle::GameScenes::Register(*runtime_);
    devTools_ = runtime_->AddSystem<DevTools>(
        DevTools::Setup{setup.debug, setup.language, setup.debugPanel});
    if (renderer_ && !renderer_->IsHeadless()) devTools_->AttachWindow(*renderer_);
}

bool GameSession::OpenData(const Setup& setup) {
    if (setup.memoryData) {
        prefs::PlayerPrefs::OpenInMemory();
        return true;
    }
    if (!setup.dataDir.empty()) {
        dataDir_ = setup.dataDir;
    } else if (setup.throwawayData) {
        std::error_code ec;
        std::string named = "the system's temporary folder";
        const std::filesystem::path parent = ThrowawayParent(ec, named);
        if (ec) {
            // $TMPDIR naming no folder is said, not thrown out of the run
            dataError_ = "no temporary folder for the saved data: " + named + ": " + ec.message();
            return false;
        }
        std::string pattern = (parent / "tavrik-run-XXXXXX");
        if (!::mkdtemp(pattern.data())) {
            dataError_ =
                "no temporary folder for the saved data: " + pattern + ": " + std::strerror(errno);
            return false;
        }
        dataDir_ = pattern;
        dataDirIsThrowaway_ = true;
    } else {
        dataDir_ = prefs::DefaultDataDir();
    }
    std::string detail;
    switch (dataLock_.Acquire(dataDir_, &detail)) {
        case prefs::DataDirLock::Result::Acquired:
            break;
        case prefs::DataDirLock::Result::InUse:
            dataError_ = "the data dir " + dataDir_.string() + " is in use by another game" +
                         (detail.empty() ? "" : " (" + detail + ")") +
                         "; close it first, or use another --data-dir";
            return false;
        case prefs::DataDirLock::Result::Failed:
            dataError_ = "the data dir " + dataDir_.string() + " cannot be used: " + detail;
            return false;
    }
    prefs::PreferenceStore::Options options;
    options.durable = !dataDirIsThrowaway_;  // a folder deleted at the end needs no syncs
    prefs::PreferenceStore& store = prefs::PlayerPrefs::Open(PreferenceFile(dataDir_), options);
    if (!store.IsOpen()) {
        dataError_ = store.Problem();
        return false;
    }
    return true;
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
    if (devTools_) devTools_->DetachWindow();  // while the window and its GL context are there
    runtime_.reset();
    uiDrawer_.reset();
    GameLib::GameEventManager::RemoveEventHandleAll();
    TavrikBattle::PlayerManager::Clear();
    prefs::PlayerPrefs::Close();
    dataLock_.Release();
    if (dataDirIsThrowaway_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

// The --debug values go in once the settings store is built and before "Main" is: the level
// set there is the one played, and a settings mode has a store to switch.
void GameSession::Boot() {
    runtime_->LoadSceneNow(GameLib::SceneName::Loading);
    devTools_->ApplyValues();
    devTools_->RunCommands();
}

}  // namespace tavrik
