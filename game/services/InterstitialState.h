#pragma once

#include "game/services/ObservableEvent.h"

namespace ThirdParty {

enum class InterstitialState {
    NotReady = 0,
    Loaded = 1,
    LoadFailed = 2,
    FailedToDisplay = 3,
    Hidden = 4
};

using InterStateEvent = ObservableEvent<InterstitialState>;

inline const char* ToString(InterstitialState s) {
    switch (s) {
        case InterstitialState::NotReady:
            return "NotReady";
        case InterstitialState::Loaded:
            return "Loaded";
        case InterstitialState::LoadFailed:
            return "LoadFailed";
        case InterstitialState::FailedToDisplay:
            return "FailedToDisplay";
        case InterstitialState::Hidden:
            return "Hidden";
    }
    return "NotReady";
}

}  // namespace ThirdParty
