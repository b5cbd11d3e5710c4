#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/Config.h"
#include "platform/engine/Json.h"

namespace ThirdParty {

// Whether remote values fit the settings they are for. Remote configuration hands every value
// over as text or JSON; a value that does not read as its setting's type (a word for an int,
// a fraction for an int, a list for a number, null for anything) is refused, and the setting
// keeps its local value.
class RemoteConfigCheck {
public:
    // Nothing when `value` fits `key`, else what is wrong with it.
    static std::optional<std::string> Problem(Config key, const engine::Json& value);

    // Every problem of a whole document: members that name no setting, and values that do not
    // fit theirs. Empty when the document is fine.
    static std::vector<std::string> Problems(const engine::Json& document);
};

}  // namespace ThirdParty
