#pragma once

#include <any>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/GameEventType.h"

namespace tavrik {

// Script arguments of bus events: the JSON value becomes the kind of argument the event
// carries (a float for CommandShakeCamera, a haptic preset by name or number for
// CommandHaptic, ...). Null or absent means no argument.
class BusParams {
public:
    static bool FromJson(GameLib::GameEventType type, const nlohmann::json& value, std::any& out,
                         std::string* error);
};

// The start of a value's JSON text for messages: at most `limit` characters and "..." where it
// was cut. Never walks more of the value than it shows, however large or deep it is.
std::string ShortJsonText(const nlohmann::json& value, size_t limit = 40);

}  // namespace tavrik
