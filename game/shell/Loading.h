#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace HyperCasualTemplate {

// The loading scene's driver: once the service manager is up it loads the main scene, at once
// when the device is offline, else as soon as the remote-configuration fetch has finished.
class Loading : public engine::Component {
public:
    void Start() override;

protected:
    virtual engine::Routine _InitCheck();
};

}  // namespace HyperCasualTemplate
