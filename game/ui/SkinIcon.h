#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/UiEvent.h"

namespace engine {
class GameObject;
}
namespace ui {
class Image;
class Toggle;
}  // namespace ui

namespace TavrikBattle {

// One cell of the skin shop's grid: the skin's icon, what shows while it is owned
// or locked, and the toggle that is on while the skin is the one worn.
class SkinIcon : public engine::Component {
public:
    std::vector<ui::Image*> IconImageList;
    engine::GameObject* EnableContents = nullptr;   // shown while owned
    engine::GameObject* DisableContents = nullptr;  // shown while locked
    ui::Toggle* Toggle = nullptr;
    std::vector<engine::GameObject*> SelectedContents;  // shown while the toggle is on
    // Raised with the skin id on a click, and when the toggle turns on.
    ui::UiEvent<std::string> OnClickItemEvent;

    const std::string& ItemID() const { return m_ItemID; }
    // Setting the id refreshes the icon.
    void SetItemID(const std::string& id);
    bool IsLock() const { return m_IsLock; }
    // A locked cell shows DisableContents (and cannot be clicked), an owned one EnableContents.
    void SetIsLock(bool lock);
    void SetIsSelected(bool selected);

    // Every image of IconImageList takes the skin's IconSprite from the catalogue: the
    // material's when the id is a material id, else the hat's.
    void UpdateInfo();
    void OnClickItem();
    void OnValueChange(bool isOn);
    // Listens to the toggle (once).
    void Hook();

    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::string m_ItemID;
    bool m_IsLock = false;
    bool m_Hooked = false;
};

}  // namespace TavrikBattle
