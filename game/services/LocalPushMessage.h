#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Json.h"

namespace ThirdParty {

// One reminder text in several languages.
struct NotificationConfig {
    int language = 10;  // a code of the system-language list; English
    std::string message;
};

// A reminder message: a title (not localised) and its text by language. Languages are codes
// of the system-language list (English 10, Japanese 22) or, in the asset, their names.
//
// content/settings/LocalPushMessage.json: {"messages": [{"title": "...", "defaultLanguage":
// "English", "configs": [{"language": "English", "message": "..."}, ...]}, ...]}
class LocalPushMessage {
public:
    static constexpr const char* kResourceName = "LocalPushMessage";

    std::string title;
    int defaultLanguage = 10;
    std::vector<NotificationConfig> configs;

    const std::string& Title() const { return title; }
    // The text of the current language, else of the default language, else empty.
    std::string Message() const;

    // A language name or code as a code; English for one it does not know.
    static int LanguageCode(const engine::Json& value);
    static std::shared_ptr<LocalPushMessage> FromJson(const engine::Json& json);
    // Every message of the asset (none when it is missing).
    static std::vector<std::shared_ptr<LocalPushMessage>> LoadAll();
};

}  // namespace ThirdParty
