#pragma once

#include "platform/engine/Component.h"
#include "platform/rx/Subscription.h"

namespace HyperCasualTemplate {

class OptionMenu;

// Holds the game still while the options menu is open: the time scale it had is kept and
// given back when the menu closes (0.5 in a slow moment stays 0.5). The game may ask for
// another time scale while the menu is open (a slow moment that ends on the real clock): that
// one is kept instead and given back on closing, and the game stays still meanwhile. A menu
// that goes with its scene while open gives the time scale back too.
class OpenMenuChecker : public engine::Component {
public:
    OptionMenu* optionMenu = nullptr;
    float beforeTimeScale = 1.0f;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

protected:
    virtual void OnChangeIsShow(bool shown);

private:
    rx::Subscription m_Subscription;
    bool m_Paused = false;
};

}  // namespace HyperCasualTemplate
