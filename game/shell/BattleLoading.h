#pragma once

#include "game/shell/Loading.h"
#include "platform/engine/Prefab.h"

namespace HyperCasualTemplate {
class GDPR_UI;
}

namespace TavrikBattle {

// The game's loading component (TavrikBattle::Loading; the file is named apart from the
// template's): once the services are ready, online, it puts up the privacy-consent screen
// and goes on to the next scene only when that screen is not showing, the frame after it was
// made when it does not apply. Offline there is no consent screen, as there is no fetch.
class Loading final : public HyperCasualTemplate::Loading {
public:
    // The consent screen's sort order: over the loading picture.
    static constexpr int kConsentSortOrder = 5;

    engine::Prefab gdpr;  // the template of the consent screen

    // The consent screen while it is up (null before it was made, and once the scene goes).
    HyperCasualTemplate::GDPR_UI* Consent() const;

protected:
    engine::Routine _InitCheck() override;

private:
    engine::Ref<HyperCasualTemplate::GDPR_UI> m_Consent;
};

}  // namespace TavrikBattle
