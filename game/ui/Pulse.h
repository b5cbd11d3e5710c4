#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace TavrikBattle {

// A slow endless swell of its object's scale, so the eye finds what waits for a touch (a
// button on offer, the level the player is on). It costs nothing while its object is hidden.
class Pulse : public engine::Component {
public:
    float Amount = 0.05f;  // the share it grows by at its largest
    float Period = 1.2f;   // seconds of one swell

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Vector3 m_Rest{1, 1, 1};
    float m_Time = 0;
    bool m_Started = false;
};

}  // namespace TavrikBattle
