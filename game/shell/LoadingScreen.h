#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace ui {
class CanvasGroup;
class Image;
}  // namespace ui

namespace HyperCasualTemplate {
class Loading;
}

namespace TavrikBattle {

// The loading picture: the game's name over a bar that follows how far the start has come
// (Loading::Progress). When the loading scene switches, the picture stays over the next
// scene while that scene builds and draws its first frame, lets touches through, and then
// fades away, so the game appears under it rather than popping in.
class LoadingScreen final : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.35f;
    // how quickly the bar catches up with the progress (share of the gap per second)
    static constexpr float kCatchUp = 8.0f;

    engine::Ref<HyperCasualTemplate::Loading> loading;
    ui::CanvasGroup* group = nullptr;
    ui::Image* fill = nullptr;
    // Slow work the game needs before its first bout, done once the picture is on screen
    // (at the end of its first frame), so the window never stays empty while it runs.
    std::function<void()> warmUp;

    float Shown() const { return m_Shown; }
    bool Fading() const { return m_Kept && !loading; }

    void Start() override;
    void LateUpdate() override;

private:
    engine::Routine WarmUp();

    float m_Shown = 0;
    bool m_Kept = false;
    float m_Fade = kFadeSeconds;
};

}  // namespace TavrikBattle
