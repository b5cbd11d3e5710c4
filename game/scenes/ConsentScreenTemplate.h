#pragma once

#include "platform/engine/Prefab.h"
#include "platform/engine/Vector2.h"

namespace TavrikBattle {

// The privacy-consent screen (GDPR_UI) of the loading scene, a card of four pages over the
// loading picture:
//   0  the greeting: what the game does with data, the privacy policy, AGREE, the data
//      settings, and "learn more";
//   1  more on the two uses (analytics, personalised ads), AGREE, the data settings, back;
//   2  the data settings: a switch for each use, AGREE (which leads on to page 3 while a
//      switch is off), back;
//   3  the reminder that the game needs both: AGREE, back to the settings.
// Its buttons go by these names for scripts: SupportThat (the shown page's AGREE),
// ManageDataSettings, LearnMore, Back, OpenPrivacyPolicy, toggleAnalyticsSupport and
// toggleAdvertising.
class ConsentScreenTemplate {
public:
    static constexpr const char* Name = "GDPR_UI";
    static constexpr engine::Vector2 CardSize{480, 780};

    static engine::Prefab Template();
};

}  // namespace TavrikBattle
