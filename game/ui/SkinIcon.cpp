/*
 * Ties a shop cell's toggle, icon and lock look to one skin id. The toggle's change comes back
 * through OnValueChange, which shows the selection marks and, when turned on, raises the click
 * event with the id. Hook may run from SetItemID or from Awake, whichever is first.
 */
#include "game/ui/SkinIcon.h"

#include "game/tables/SkinSetting.h"
#include "game/ui/UiTrace.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

namespace TavrikBattle {

void SkinIcon::Hook() {
    if (!Toggle || m_Hooked) return;
    m_Hooked = true;
    // The listener holds a checked reference, as the toggle may still fire once the cell is gone.
    Toggle->OnValueChanged().AddListener([ref = engine::Ref<SkinIcon>(this)](bool on) {
        if (ref) ref->OnValueChange(on);
    });
}

void SkinIcon::Awake() {
    Hook();
    UpdateInfo();
}

void SkinIcon::SetItemID(const std::string& id) {
    // a cell of a hidden window is filled before it wakes
    Hook();
    // The old id is unregistered before the new one is registered, and a refill with the same id
    // leaves the registration alone.
    if (id != m_ItemID) {
        // scripts press a skin by its id: the cell that shows it
        if (!m_ItemID.empty()) ui::Buttons::Unregister(m_ItemID);
        if (!id.empty()) ui::Buttons::Register(id, gameObject());
    }
    m_ItemID = id;
    UpdateInfo();
}

void SkinIcon::SetIsLock(bool lock) {
    m_IsLock = lock;
    if (DisableContents) DisableContents->SetActive(lock);
    if (EnableContents) EnableContents->SetActive(!lock);
    // a locked skin is bought, not worn: its cell takes no clicks
    if (Toggle && Toggle->Interactable() == lock) {
        Toggle->SetInteractable(!lock);
        UiTrace::InteractableChanged(gameObject(), !lock);
    }
}

void SkinIcon::SetIsSelected(bool selected) {
    if (Toggle) Toggle->SetIsOn(selected);
}

void SkinIcon::UpdateInfo() {
    if (m_ItemID.empty()) return;
    const SkinSetting* skins = SkinSetting::Instance();
    std::string sprite;
    // An id in neither table leaves the name empty, and the images are still given it.
    if (const MaterialSkin* mat = skins->GetMaterialSkin(m_ItemID))
        sprite = mat->IconSprite;
    else if (const HatSkin* hat = skins->GetHatSkin(m_ItemID))
        sprite = hat->IconSprite;
    for (ui::Image* image : IconImageList)
        if (image) image->SetSprite(sprite);
}

void SkinIcon::OnClickItem() {
    OnClickItemEvent.Invoke(m_ItemID);
}

void SkinIcon::OnValueChange(bool isOn) {
    for (engine::GameObject* go : SelectedContents)
        if (go) go->SetActive(isOn);
    // Turning off raises no event, so clearing a cell does not count as a choice.
    if (isOn) OnClickItem();
}

}  // namespace TavrikBattle
