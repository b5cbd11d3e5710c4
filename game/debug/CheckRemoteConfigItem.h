#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"

namespace ui {
class Label;
}

namespace TavrikBattle {

// One row of the production overlay's list: a setting's name, its current value and where that
// value comes from.
class CheckRemoteConfigItem final : public engine::Component {
public:
    ui::Label* key = nullptr;
    ui::Label* value = nullptr;
    ui::Label* source = nullptr;

    // The row's object template: a strip of the given height with the three labels side by
    // side.
    static engine::Prefab Template(float height);

    bool WantsFrameCallbacks() const override { return false; }
};

}  // namespace TavrikBattle
