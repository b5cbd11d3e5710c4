#pragma once

#include <any>
#include <cstdint>
#include <utility>

#include "game/core/GameEventType.h"

namespace GameLib {

// One event, made by the bus for every send or request.
class GameEvent {
public:
    GameEvent(GameEventType type, std::any&& param);
    // The argument made in place.
    template <class T, class... Args>
    GameEvent(GameEventType type, std::in_place_type_t<T> kind, Args&&... args)
        : EventType(type), Param(kind, std::forward<Args>(args)...), EventId(s_EventIndex++) {}

    GameEventType EventType;
    float TimeStamp = 0.0f;  // always 0
    std::any Param;          // the argument; empty for none
    int32_t EventId;

    void Disable() { m_enable = false; }
    void Enable() { m_enable = true; }
    bool IsValid() const { return m_enable; }

    // The argument when it is present and of kind T; null otherwise. Handlers that need an
    // argument check it this way and do nothing when it is missing or of another kind.
    template <class T>
    const T* ParamAs() const {
        return std::any_cast<T>(&Param);
    }

    // Serial numbers: 0 for the first event of the process, one more for each event made
    // after it, never reset (not across scene loads either).
    static int32_t s_EventIndex;

private:
    bool m_enable = true;
};

}  // namespace GameLib
