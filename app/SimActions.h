#pragma once

#include <cstddef>

#include "app/SimScript.h"
#include "platform/engine/System.h"

namespace tavrik {

class TraceWriter;

// Plays a script: each action runs at the start of the first frame whose game time has
// reached its `t`.
class SimActions {
public:
    SimActions(const SimScript& script, TraceWriter& trace) : script_(script), trace_(trace) {}
    void Tick();
    bool Finished() const { return next_ >= script_.actions.size(); }

private:
    void Run(const ScriptAction& a);
    const SimScript& script_;
    TraceWriter& trace_;
    size_t next_ = 0;
};

class SimActionSystem : public engine::System {
public:
    explicit SimActionSystem(SimActions* actions) : actions_(actions) {}
    void OnInput() override { actions_->Tick(); }

private:
    SimActions* actions_;
};

}  // namespace tavrik
