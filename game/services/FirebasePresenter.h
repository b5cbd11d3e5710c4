#pragma once

#include "platform/engine/Component.h"

namespace ThirdParty {

class FirebaseModel;
class FirebaseController;

// Connects the model's fetch status to the controller's copy of remote values into the
// settings store.
class FirebasePresenter final : public engine::Component {
public:
    void Attach(FirebaseModel& model, FirebaseController& controller);
    bool WantsFrameCallbacks() const override { return false; }

private:
    bool attached_ = false;
};

}  // namespace ThirdParty
