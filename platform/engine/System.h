#pragma once

#include <string>

namespace engine {

// A frame-level service plugged into the runtime (input routing, physics, rendering, audio).
// The runtime calls these at fixed points of the frame; see Runtime::Frame.
class System {
public:
    virtual ~System() = default;
    virtual void OnInput() {}                         // first thing in a frame
    virtual void OnFixedStep(float dt) { (void)dt; }  // after the FixedUpdates of one step
    virtual void OnPostUpdate() {}                    // after Update and the timed routines
                                                      // (animation is evaluated here)
    virtual void OnRender() {}                        // after LateUpdate
    virtual void OnSceneUnloaded() {}                 // the old scene's objects are gone
    virtual void OnSceneLoaded(const std::string& name) { (void)name; }
};

}  // namespace engine
