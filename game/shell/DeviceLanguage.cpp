/*
 * Turns a locale name, a language name or the process environment into a SystemLanguage.
 * FromLocale does the mapping: it cuts the name into language and territory and looks the language
 * up in kIso. Parse and FromEnvironment both end there when they have a locale name. Get puts the
 * override ahead of the environment's answer, and Install registers a callback to Get rather than
 * a value, so an override set later still counts.
 */
#include "game/shell/DeviceLanguage.h"

#include <cstdlib>

#include "game/data/StaticValues.h"
#include "platform/engine/Text.h"

namespace HyperCasualTemplate {

namespace {

// The code must be lower case, as the lookup compares it with lowered text. Several codes may lead
// to one language. Chinese has no row because FromLocale settles it from the territory.
struct IsoLanguage {
    const char* code;
    SystemLanguage language;
};

// ISO 639 codes (and the old ones some systems still use) of the list's languages.
constexpr IsoLanguage kIso[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sh", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
};

// Compares ASCII ranges, so unlike std::isalpha it does not depend on the current C locale.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Locale names are language[_territory][.codeset][@modifier]; the codeset and modifier may use
// digits and dashes ("UTF-8", "iso88591", "euro").
bool LooksLikeLocale(std::string_view s) {
    // The empty test has to come before s[0]. "ja_JP.UTF-8" passes and "pt BR" fails at the space.
    if (s.empty() || !IsLetter(s[0])) return false;
    for (char c : s)
        if (!IsLetter(c) && !(c >= '0' && c <= '9') && c != '_' && c != '-' && c != '.' && c != '@')
            return false;
    return true;
}

// Get and SetOverride share this one value; as a function static it is made on first use, whatever
// the order of static initialization.
std::optional<SystemLanguage>& Override() {
    static std::optional<SystemLanguage> chosen;
    return chosen;
}

}  // namespace

SystemLanguage DeviceLanguage::FromLocale(std::string_view locale) {
    // Without a "." or "@" the search gives npos and substr keeps the whole name. "ja_JP.UTF-8"
    // becomes "ja_JP", and "C.UTF-8" becomes "C", which the next line reads as English.
    const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    if (base == "C" || base == "POSIX" || base.empty()) return SystemLanguage::English;
    const size_t cut = base.find_first_of("_-");
    const std::string language = engine::text::ToLower(base.substr(0, cut));
    const std::string territory =
        cut == std::string_view::npos ? std::string() : engine::text::ToLower(base.substr(cut + 1));
    // "zh_TW" arrives as "zh" and "tw" and gives the traditional form; "zh_CN" gives the
    // simplified one. For other languages the territory is ignored, so "pt_BR" is simply
    // Portuguese.
    if (language == "zh") {
        // Taiwan, Hong Kong and Macau write the traditional characters; a bare "zh" is Chinese
        if (territory == "tw" || territory == "hk" || territory == "mo" || territory == "hant")
            return SystemLanguage::ChineseTraditional;
        return territory.empty() ? SystemLanguage::Chinese : SystemLanguage::ChineseSimplified;
    }
    for (const IsoLanguage& iso : kIso)
        if (language == iso.code) return iso.language;
    return SystemLanguage::Unknown;
}

std::optional<SystemLanguage> DeviceLanguage::Parse(std::string_view text) {
    // Names go first because "Japanese" also looks like a locale, and FromLocale would answer
    // Unknown for it.
    if (auto named = SystemLanguageFromName(text)) return named;
    if (!LooksLikeLocale(text)) return std::nullopt;
    return FromLocale(text);
}

SystemLanguage DeviceLanguage::FromEnvironment(const EnvReader& getenv) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        // The first variable with a value decides, even when its language comes out as Unknown;
        // the later ones are then not tried.
        if (value && *value) return FromLocale(value);
    }
    return SystemLanguage::English;
}

SystemLanguage DeviceLanguage::Get() {
    if (Override()) return *Override();
    // Set on the first call that finds no override and kept for the rest of the run, so clearing
    // an override returns to this same answer.
    static const SystemLanguage fromEnvironment =
        FromEnvironment([](const char* name) { return std::getenv(name); });
    return fromEnvironment;
}

void DeviceLanguage::SetOverride(std::optional<SystemLanguage> language) {
    Override() = language;
}

void DeviceLanguage::Install() {
    StaticValues::SetDeviceLanguageSource([] { return static_cast<int>(Get()); });
}

}  // namespace HyperCasualTemplate
