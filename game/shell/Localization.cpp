/*
 * Looks a caption key up in the shared LocalizationSetting catalogue, either keeping its whole
 * list of records so that a language can be picked later, or returning one text at once for the
 * current device language.
 */
#include "game/shell/Localization.h"

#include "game/shell/DeviceLanguage.h"
#include "game/shell/LocalizationSetting.h"
#include "platform/engine/Log.h"

namespace HyperCasualTemplate {

void Localization::LoadCaption(std::string_view caption) {
    m_Caption = std::string(caption);
    data = LocalizationSetting::Instance()->Records(caption);
    if (data.empty())
        engine::Log::Warning("No caption is called " + m_Caption +
                             " in content/localization; it keeps its designed text");
}

std::string Localization::Text(std::string_view caption) {
    const auto& records = LocalizationSetting::Instance()->Records(caption);
    const SystemLanguage language = DeviceLanguage::Get();
    const LocalizationDataBase* english = nullptr;
    for (const auto& record : records) {
        if (record->language == language) return record->uiText.text;
        // English is only noted in passing and used once the whole list has been searched, so the
        // result does not depend on the order of the records.
        if (record->language == SystemLanguage::English) english = record.get();
    }
    if (english) return english->uiText.text;
    engine::Log::Warning("No caption is called " + std::string(caption) +
                         " in content/localization; its key shows instead");
    return std::string(caption);
}

}  // namespace HyperCasualTemplate
