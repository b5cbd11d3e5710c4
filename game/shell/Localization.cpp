#include "game/shell/Localization.h"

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

}  // namespace HyperCasualTemplate
