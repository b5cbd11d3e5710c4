#pragma once

#include <string>

#include "game/data/BoxedValue.h"
#include "game/data/Config.h"

namespace TavrikBattle {

// Where the value a setting reads now comes from, for the developer tools that show it.
class ConfigValueSource {
public:
    enum class Source { Default, Local, Remote, RunOverride };

    // The source of the current read of `key` in the store's current mode: a run override
    // first; in Remote mode the remote value, or the default while none arrived; in Local mode
    // the saved local value, or the default when none is saved.
    static Source Of(ThirdParty::Config key);
    // "default", "local", "remote", "run override".
    static const char* ToString(Source source);

    // A value as the overlay lists it: bools True or False, whole numbers in decimal, decimals
    // in their shortest form with "." ("0.2", "22.5", "2"), text unchanged.
    static std::string ValueText(ThirdParty::Config key, const ThirdParty::BoxedValue& value);
};

}  // namespace TavrikBattle
