#include "game/shell/SetLocalization.h"

#include "game/shell/Localization.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace HyperCasualTemplate {

SetLocalization* SetLocalization::AddTo(engine::GameObject* owner, std::string_view caption,
                                        ui::Label* mainText, ui::Label* outlineText,
                                        ui::Label* castShadowText, float castShadowDistance) {
    engine::Runtime::BuildScope scope;  // both wake once their fields are set
    auto* catalogue = owner->AddComponent<Localization>();
    catalogue->LoadCaption(caption);
    auto* setter = owner->AddComponent<SetLocalization>();
    setter->localization = catalogue;
    setter->mainText = mainText;
    setter->outlineText = outlineText;
    setter->castShadowText = castShadowText;
    setter->castShadowDistance = castShadowDistance;
    return setter;
}

}  // namespace HyperCasualTemplate
