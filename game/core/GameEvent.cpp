/*
 * Numbers each event from one process-wide counter shared by both constructors.
 */
#include "game/core/GameEvent.h"

namespace GameLib {

int32_t GameEvent::s_EventIndex = 0;

GameEvent::GameEvent(GameEventType type, std::any&& param)
    : EventType(type), Param(std::move(param)), EventId(s_EventIndex++) {}

}  // namespace GameLib
