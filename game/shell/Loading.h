#pragma once

#include "platform/engine/Component.h"

namespace HyperCasualTemplate {

// The loading scene's driver: once the services are up it loads the main scene.
class Loading : public engine::Component {
public:
    void Start() override;
};

}  // namespace HyperCasualTemplate
