#include "game/camera/ImpulseSource.h"

namespace TavrikBattle {

void ImpulseSource::GenerateImpulse(float strength) {
    m_LastStrength = strength;
    ++m_Count;
}

}  // namespace TavrikBattle
