/*
 * Counts each preset played and hands it to the installed player, or logs its name when there is
 * none. The player and the count are process-wide and have no lock.
 */
#include "platform/sdk/Haptics.h"

#include <string>

#include "platform/engine/Log.h"

namespace sdk {

const char* HapticTypeName(HapticTypes type) {
    switch (type) {
        case HapticTypes::None:
            return "None";
        case HapticTypes::Selection:
            return "Selection";
        case HapticTypes::Success:
            return "Success";
        case HapticTypes::Warning:
            return "Warning";
        case HapticTypes::Failure:
            return "Failure";
        case HapticTypes::LightImpact:
            return "LightImpact";
        case HapticTypes::MediumImpact:
            return "MediumImpact";
        case HapticTypes::HeavyImpact:
            return "HeavyImpact";
        case HapticTypes::RigidImpact:
            return "RigidImpact";
        case HapticTypes::SoftImpact:
            return "SoftImpact";
    }
    // Reached by a value outside the enum, such as one cast from an integer; with no default case,
    // compilers can warn about a missing enumerator.
    return "None";
}

namespace {
Haptics::Player& CurrentPlayer() {
    static Haptics::Player player;
    return player;
}
int g_playCount = 0;
}  // namespace

void Haptics::Play(HapticTypes type) {
    ++g_playCount;
    if (CurrentPlayer()) {
        CurrentPlayer()(type);
        return;
    }
    engine::Log::Info(std::string("Haptic ") + HapticTypeName(type));
}

// An empty Player brings back the log line.
void Haptics::SetPlayer(Player player) {
    CurrentPlayer() = std::move(player);
}

int Haptics::PlayCount() {
    return g_playCount;
}

}  // namespace sdk
