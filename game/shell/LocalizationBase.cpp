/*
 * Picks one record from a caption's list in a single pass, skipping null entries: the first exact
 * match wins, else the first in defaultLanguage, else null.
 */
#include "game/shell/LocalizationBase.h"

namespace HyperCasualTemplate {

const LocalizationDataBase* LocalizationBase::GetLocalizationData(SystemLanguage language) const {
    const LocalizationDataBase* fallback = nullptr;
    for (const auto& record : data) {
        if (!record) continue;
        if (record->language == language) return record.get();
        if (!fallback && record->language == defaultLanguage) fallback = record.get();
    }
    return fallback;
}

}  // namespace HyperCasualTemplate
