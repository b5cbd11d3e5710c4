#pragma once

#include <string>

#include "game/shell/LocalizationUIText.h"
#include "game/shell/SystemLanguage.h"

namespace HyperCasualTemplate {

// One caption in one language: its text settings and an optional replacement image (a sprite
// name, empty for none).
class LocalizationDataBase {
public:
    virtual ~LocalizationDataBase() = default;

    SystemLanguage language = SystemLanguage::English;
    LocalizationUIText uiText;
    std::string uiImage;
};

}  // namespace HyperCasualTemplate
