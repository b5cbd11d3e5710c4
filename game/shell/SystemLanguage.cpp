/*
 * Turns system languages into names and back through one table indexed by the language's number,
 * so a number outside the table reads as Unknown in both number-based functions.
 */
#include "game/shell/SystemLanguage.h"

#include "platform/engine/Text.h"

namespace HyperCasualTemplate {

namespace {
// The position is the language's number, so the order here must match the enumeration: code 10
// reads "English". An entry inserted or moved shifts the names of those after it.
constexpr const char* kNames[kSystemLanguageCount] = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Unknown",
};
}  // namespace

const char* ToString(SystemLanguage language) {
    const int code = static_cast<int>(language);
    return code >= 0 && code < kSystemLanguageCount ? kNames[code] : "Unknown";
}

// Letter case is ignored. The name "Unknown" is in the table too and gives the last code, while a
// name not listed gives nullopt.
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name) {
    for (int i = 0; i < kSystemLanguageCount; ++i)
        if (engine::text::EqualsIgnoreCase(name, kNames[i])) return static_cast<SystemLanguage>(i);
    return std::nullopt;
}

SystemLanguage SystemLanguageFromCode(int code) {
    return code >= 0 && code < kSystemLanguageCount ? static_cast<SystemLanguage>(code)
                                                    : SystemLanguage::Unknown;
}

}  // namespace HyperCasualTemplate
