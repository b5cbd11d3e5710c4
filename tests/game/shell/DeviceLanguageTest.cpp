/*
 * Checks how a language is worked out from a locale name, from environment variables and from what
 * a person types, and how a forced choice reaches the game's own settings. The first three tests
 * hand DeviceLanguage plain values and compare the answer. The last one alone touches shared
 * state, and it takes its override, language source and in-memory preferences down again itself.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/data/StaticValues.h"
#include "game/shell/DeviceLanguage.h"
#include "platform/prefs/PreferenceStore.h"

using HyperCasualTemplate::DeviceLanguage;
using HyperCasualTemplate::SystemLanguage;

TEST(DeviceLanguageTest, ALocaleNamesItsLanguage) {
    // Codeset and modifier do not count, so en_GB.UTF-8@euro is plain English. The region counts
    // for zh: CN and TW give the two scripts, no region gives Chinese.
    const std::map<std::string, SystemLanguage> cases = {
        {"ja_JP.UTF-8", SystemLanguage::Japanese},
        {"ja", SystemLanguage::Japanese},
        {"en_GB.UTF-8@euro", SystemLanguage::English},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"pt_BR", SystemLanguage::Portuguese},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"tlh_KL", SystemLanguage::Unknown},  // not a language of the list
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(DeviceLanguage::FromLocale(locale), language) << locale;
}

TEST(DeviceLanguageTest, TheEnvironmentIsReadAsPosixReadsTheLanguageOfMessages) {
    struct Case {
        std::map<std::string, std::string> env;
        SystemLanguage expected;
    };
    const Case cases[] = {
        {{{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}},
         SystemLanguage::Japanese},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}}, SystemLanguage::French},
        {{{"LANG", "de_DE.UTF-8"}}, SystemLanguage::German},
        {{}, SystemLanguage::English},  // nothing set: the game's own language
    };
    for (const Case& c : cases) {
        // Answers as getenv does, with null for an unset name. The pointer lives as long as the
        // case's map.
        auto env = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(DeviceLanguage::FromEnvironment(env), c.expected);
    }
}

TEST(DeviceLanguageTest, APersonMayNameALanguageOrALocaleButNotAnythingElse) {
    EXPECT_EQ(DeviceLanguage::Parse("Japanese"), SystemLanguage::Japanese);
    EXPECT_EQ(DeviceLanguage::Parse("japanese"), SystemLanguage::Japanese);
    EXPECT_EQ(DeviceLanguage::Parse("ja"), SystemLanguage::Japanese);
    // A well-formed but unlisted locale yields the value Unknown, while the malformed inputs below
    // yield no value.
    EXPECT_EQ(DeviceLanguage::Parse("xx_YY"), SystemLanguage::Unknown);
    for (const char* bad : {"", " ja", "ja JP", "../ja", "日本語"})
        EXPECT_FALSE(DeviceLanguage::Parse(bad)) << bad;
}

TEST(DeviceLanguageTest, TheChosenLanguageIsTheGamesCurrentLanguage) {
    prefs::PlayerPrefs::OpenInMemory();
    DeviceLanguage::SetOverride(SystemLanguage::Japanese);
    DeviceLanguage::Install();
    EXPECT_EQ(HyperCasualTemplate::StaticValues::CurrentLanguage(), 22);
    DeviceLanguage::SetOverride(std::nullopt);
    HyperCasualTemplate::StaticValues::SetDeviceLanguageSource({});
    prefs::PlayerPrefs::Close();
}
