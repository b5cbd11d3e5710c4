#pragma once

#include <memory>
#include <string_view>

#include "game/shell/LocalizationDataBase.h"
#include "platform/engine/Json.h"

namespace HyperCasualTemplate {

// The game's caption record. In content a record is one member of a language file's
// "captions" (LocalizationSetting):
//   {"text": "NEXT", "font": "", "mainMaterial": "", "outlineMaterial": "",
//    "castShadowMaterial": "", "image": ""}
// Every member but "text" may be left out; any other member is an error naming it.
class LocalizationData final : public LocalizationDataBase {
public:
    // Throws std::runtime_error naming `where` and the member that is wrong.
    static std::shared_ptr<LocalizationData> FromJson(const engine::Json& json,
                                                      SystemLanguage language,
                                                      std::string_view where);
};

}  // namespace HyperCasualTemplate
