#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/shell/LocalizationData.h"
#include "platform/engine/Json.h"

namespace HyperCasualTemplate {

// Every fixed caption of the game in every language it is written in. Each language is one
// file, content/localization/Localization_<Language>.json (the member name of SystemLanguage):
//   {"language": "Japanese",
//    "captions": {"Next": {"text": "次へ"}, "StartInfo": {"text": "..."}, ...}}
// so a translator works in one file, and a new language is one more file. English is the
// game's own language and holds every caption; another language may lack some, which then show
// in English. Loaded on first use and kept for the life of the process.
class LocalizationSetting {
public:
    static constexpr const char* kResourcePrefix = "Localization_";

    // The cached catalogue; a language file that is malformed is left out with a warning.
    static LocalizationSetting* Instance();
    static void DestroyInstance();

    // Adds one language file's records; throws std::runtime_error naming what is wrong.
    void AddLanguage(const engine::Json& json, std::string_view where);

    // The records of a caption, one per language that has it, in the order languages were added.
    const std::vector<std::shared_ptr<const LocalizationDataBase>>& Records(
        std::string_view caption) const;
    // Every caption key, in key order.
    std::vector<std::string> CaptionKeys() const;
    // The languages with a file, in the order added.
    const std::vector<SystemLanguage>& Languages() const { return languages_; }

private:
    std::map<std::string, std::vector<std::shared_ptr<const LocalizationDataBase>>, std::less<>>
        captions_;
    std::vector<SystemLanguage> languages_;
    static std::unique_ptr<LocalizationSetting> s_instance;
};

}  // namespace HyperCasualTemplate
