#pragma once

#include <memory>
#include <vector>

#include "game/shell/LocalizationDataBase.h"
#include "platform/engine/Component.h"

namespace HyperCasualTemplate {

// The records of one caption, one per language.
class LocalizationBase : public engine::Component {
public:
    std::vector<std::shared_ptr<const LocalizationDataBase>> data;
    SystemLanguage defaultLanguage = SystemLanguage::English;

    // The record of `language`, else that of defaultLanguage, else none.
    virtual const LocalizationDataBase* GetLocalizationData(SystemLanguage language) const;

    bool WantsFrameCallbacks() const override { return false; }
};

}  // namespace HyperCasualTemplate
