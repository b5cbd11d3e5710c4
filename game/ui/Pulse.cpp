#include "game/ui/Pulse.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"

namespace TavrikBattle {

void Pulse::Start() {
    m_Rest = transform()->LocalScale();
    m_Started = true;
}

void Pulse::Update() {
    if (Period <= 0) return;
    m_Time = std::fmod(m_Time + engine::Time::DeltaTime(), Period);
    const float swell = 0.5f - 0.5f * std::cos(m_Time / Period * 2 * engine::Mathf::PI);
    transform()->SetLocalScale(m_Rest * (1 + Amount * swell));
}

void Pulse::OnDisable() {
    // hidden at its rest size, and starting its swell afresh when shown again
    if (m_Started) transform()->SetLocalScale(m_Rest);
    m_Time = 0;
}

}  // namespace TavrikBattle
