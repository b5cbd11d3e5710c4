#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/engine/Runtime.h"

namespace tavrik {

// One run of the game: the engine runtime with its frame systems, the saved data in its
// folder, the scenes registered. Headless sessions use the null backends.
class GameSession {
public:
    struct Setup {
        std::filesystem::path dataDir;  // empty: $XDG_DATA_HOME/tavrik
        std::optional<unsigned> seed;
        bool headless = true;
    };

    explicit GameSession(const Setup& setup);
    ~GameSession();

    engine::Runtime& Runtime() { return *runtime_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }
    static std::filesystem::path PreferenceFile(const std::filesystem::path& dataDir);

    // Loads "Loading"; the first frames then bring up "Main".
    void Boot();

    static constexpr float HeadlessFrameTime = 1.0f / 60.0f;

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace tavrik
