#pragma once

#include <functional>

#include "game/data/PlayData.h"

namespace ThirdParty {
class ThirdPartyManager;
}

namespace HyperCasualTemplate {

// Process-wide values: the language, the play counts and the live service manager.
class StaticValues {
public:
    // The stored language code that means "use the device's language".
    static constexpr int kDeviceLanguage = -1;
    // English in the system-language list; the device language until a platform source is set.
    static constexpr int kEnglish = 10;

    // The one live service manager; set by the manager when it is created, null before.
    static inline ThirdParty::ThirdPartyManager* ThirdPartyManager = nullptr;

    // The stored language code, or the device's system language when the stored code is -1
    // (the default; nothing in the game stores another code).
    static int CurrentLanguage();
    static void SetCurrentLanguage(int code);
    // Where the device's system language comes from; an empty function restores English.
    static void SetDeviceLanguageSource(std::function<int()> source);

    // The play counts under "DUV.PlayData"; an empty record when nothing is stored. Setting
    // writes the record and flushes.
    static ::HyperCasualTemplate::PlayData PlayData();
    static void SetPlayData(const ::HyperCasualTemplate::PlayData& data);

    static constexpr const char* kPlayDataKey = "DUV.PlayData";
};

}  // namespace HyperCasualTemplate
