#pragma once

// The game booted in a test as the executable boots it, and put away again afterwards.

#include <functional>
#include <memory>

#include "game/core/GameEventManager.h"
#include "game/core/PlayerManager.h"
#include "game/data/Data.h"
#include "game/scenes/GameScenes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/PreferenceStore.h"

namespace gameboot {

// Fresh, quiet process state: no console log, no sound device, saved data in memory, an empty
// bus and an empty fighter registry.
inline void ResetGame() {
    engine::Log::SetConsole(false);
    audio::AudioSystem::ForceNullBackend(true);
    prefs::PlayerPrefs::OpenInMemory();
    GameLib::GameEventManager::RemoveEventHandleAll();
    TavrikBattle::PlayerManager::Clear();
}

// Scenes registered, "Loading" loaded at `level` (0 keeps the saved one) and `frames` frames
// run, which takes the game into "Main". `plugIn` adds frame systems before the first load, as
// the executable does (the bot, a watcher).
inline std::unique_ptr<engine::Runtime> BootGame(
    int level = 0, int frames = 3, const std::function<void(engine::Runtime&)>& plugIn = {}) {
    ResetGame();
    auto rt = std::make_unique<engine::Runtime>();
    TavrikBattle::GameScenes::Register(*rt);
    if (plugIn) plugIn(*rt);
    if (level > 0) HyperCasualTemplate::Data::SetCurrentLevel(level);
    rt->LoadSceneNow("Loading");
    rt->Frames(frames);
    return rt;
}

// Undoes both: the bus observer, the runtime and its scenes, the registries, the saved data.
inline void EndGame(std::unique_ptr<engine::Runtime>& rt) {
    GameLib::GameEventManager::SetObserver(nullptr);
    rt.reset();
    GameLib::GameEventManager::RemoveEventHandleAll();
    TavrikBattle::PlayerManager::Clear();
    prefs::PlayerPrefs::Close();
}

}  // namespace gameboot
