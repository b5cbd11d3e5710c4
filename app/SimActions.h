#pragma once

#include <cstddef>
#include <vector>

#include "app/SimScript.h"
#include "platform/engine/System.h"
#include "platform/engine/Vector2.h"

namespace tavrik {

class TraceWriter;

// Plays a script: each action runs at the start of the first frame whose game time has
// reached its `t`.
//
// A press is a tap on a HUD element by its field name, or on the first shown button bound to a
// HUD handler of that name; one on an element that is hidden or cannot be pressed does nothing
// and warns, as does an unknown name. An ad line says how the ads the mediation shows from then
// on end: watched, closed or failed, at once or after `seconds` of real time (the game's time
// stands still meanwhile); whether there is an ad to show stays the mediation's.
//
// A drag is a finger through ui::PointerInput, the path of the window's mouse: it goes down
// on the limb's handle where the handle is on screen, moves every frame along the straight
// screen line to where the main camera shows the world point (x, y) of the fighters' plane,
// reaching it after `hold` seconds, stays there `keep` seconds and lifts. The first finger
// is the mouse (pointer -1); a drag that overlaps another gets the next free finger (0, 1 ...).
class SimActions {
public:
    SimActions(const SimScript& script, TraceWriter& trace) : script_(script), trace_(trace) {}
    void Tick();
    bool Finished() const { return next_ >= script_.actions.size() && drags_.empty(); }

private:
    struct Drag {
        int pointerId = 0;
        engine::Vector2 start;
        engine::Vector2 last;
        float toX = 0, toY = 0;
        double downAt = 0, hold = 0, keep = 0;
        bool arrived = false;  // a move has reached the end point
    };

    void Run(const ScriptAction& a);
    void StartDrag(const ScriptAction& a, const std::string& where);
    // Moves the finger on; true when it has been lifted.
    bool Advance(Drag& d, double now);
    int FreePointerId() const;

    const SimScript& script_;
    TraceWriter& trace_;
    size_t next_ = 0;
    std::vector<Drag> drags_;
};

class SimActionSystem : public engine::System {
public:
    explicit SimActionSystem(SimActions* actions) : actions_(actions) {}
    void OnInput() override { actions_->Tick(); }

private:
    SimActions* actions_;
};

}  // namespace tavrik
