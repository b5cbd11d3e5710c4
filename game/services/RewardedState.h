#pragma once

#include "game/services/ObservableEvent.h"

namespace ThirdParty {

// "AdRecived" is the member's name as the game and its tools spell it.
enum class RewardedState {
    NotReady = 0,
    Loaded = 1,
    LoadFailed = 2,
    FailedToDisplay = 3,
    AdDisplayed = 4,
    AdClicked = 5,
    AdDismissed = 6,
    AdRecived = 7,
};

using RewardedStateEvent = ObservableEvent<RewardedState>;

inline const char* ToString(RewardedState s) {
    switch (s) {
        case RewardedState::NotReady:
            return "NotReady";
        case RewardedState::Loaded:
            return "Loaded";
        case RewardedState::LoadFailed:
            return "LoadFailed";
        case RewardedState::FailedToDisplay:
            return "FailedToDisplay";
        case RewardedState::AdDisplayed:
            return "AdDisplayed";
        case RewardedState::AdClicked:
            return "AdClicked";
        case RewardedState::AdDismissed:
            return "AdDismissed";
        case RewardedState::AdRecived:
            return "AdRecived";
    }
    return "NotReady";
}

}  // namespace ThirdParty
