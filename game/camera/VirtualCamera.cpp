/*
 * Keeps a list of the enabled virtual cameras and picks the live one from it on request. Enabling
 * stamps a camera with a rising number, which Live() uses to settle equal priorities.
 */
#include "game/camera/VirtualCamera.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"

namespace TavrikBattle {

std::vector<VirtualCamera*> VirtualCamera::s_Enabled;
uint64_t VirtualCamera::s_NextStamp = 1;

float VirtualCamera::Aspect() const {
    if (AspectOverride > 0.0f) return AspectOverride;
    // The cast comes before the division: 1920 by 1080 gives about 1.78, not 1.
    return static_cast<float>(render::Screen::Width()) /
           static_cast<float>(render::Screen::Height());
}

void VirtualCamera::OnEnable() {
    m_EnableStamp = s_NextStamp++;
    s_Enabled.push_back(this);
}

void VirtualCamera::OnDisable() {
    s_Enabled.erase(std::remove(s_Enabled.begin(), s_Enabled.end(), this), s_Enabled.end());
}

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : s_Enabled) {
        if (!v->IsActiveAndEnabled()) continue;
        // With priorities 10, 10, 5 and stamps 1, 3, 4 the second camera wins.
        if (!best || v->Priority > best->Priority ||
            (v->Priority == best->Priority && v->m_EnableStamp > best->m_EnableStamp))
            best = v;
    }
    return best;
}

}  // namespace TavrikBattle
