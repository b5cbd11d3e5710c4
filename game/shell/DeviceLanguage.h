#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/shell/SystemLanguage.h"

namespace HyperCasualTemplate {

// The device's system language, as a phone reports it: on the desktop it is read from the
// locale the way POSIX programs read the language of their messages (the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty), and the command line may choose another
// (--language). A locale that names no language of the list (the plain "C" and "POSIX" locales
// included) reads as English, the game's own language.
class DeviceLanguage {
public:
    // The language of a locale name ("ja_JP.UTF-8", "pt_BR", "zh_TW", "ja"): Unknown when its
    // language part is not one of the list.
    static SystemLanguage FromLocale(std::string_view locale);
    // A language given by a person: a member name in any case ("Japanese") or a locale name.
    // Nothing when the text cannot be either (empty, spaces, stray characters); Unknown for a
    // well-formed name of a language the list lacks.
    static std::optional<SystemLanguage> Parse(std::string_view text);
    // The language of the process environment, read through `getenv`.
    using EnvReader = std::function<const char*(const char*)>;
    static SystemLanguage FromEnvironment(const EnvReader& getenv);

    // The device language: the chosen one when set, else the environment's (read once).
    static SystemLanguage Get();
    // Chooses the device language for this run; nothing goes back to the environment's.
    static void SetOverride(std::optional<SystemLanguage> language);
    // Hands Get() to the saved-data layer, which answers the game's current language with it.
    static void Install();
};

}  // namespace HyperCasualTemplate
