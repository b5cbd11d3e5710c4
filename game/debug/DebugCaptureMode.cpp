/*
 * Hides and shows a list of objects as the stored capture flag changes. SetCaptureMode saves the
 * flag and then publishes it on one process-wide subject; enabled components are subscribed to it
 * and pass the value to SwitchProps. Start applies the stored flag once, for a value that was set
 * before the component subscribed.
 */
#include "game/debug/DebugCaptureMode.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"

namespace HyperCasualTemplate {

bool DebugCaptureMode::CaptureMode() {
    return prefs::PlayerPrefs::GetInt(kPrefsKey, 0) == 1;
}

void DebugCaptureMode::SetCaptureMode(bool on) {
    prefs::PlayerPrefs::SetInt(kPrefsKey, on ? 1 : 0);
    prefs::PlayerPrefs::Save();
    CaptureModeEvent().OnNext(on);
}

rx::Subject<bool>& DebugCaptureMode::CaptureModeEvent() {
    static rx::Subject<bool> subject;
    return subject;
}

DebugCaptureMode* DebugCaptureMode::CreateForScreens() {
    engine::Runtime& rt = engine::Runtime::Current();
    std::vector<engine::Ref<engine::GameObject>> screens;
    for (engine::GameObject* root : rt.RootObjects())
        if (root->GetComponent<ui::Canvas>()) screens.emplace_back(root);
    engine::Runtime::BuildScope scope;
    auto* capture =
        engine::GameObject::Create("DebugCaptureMode")->AddComponent<DebugCaptureMode>();
    capture->disableObjects = std::move(screens);
    return capture;
}

void DebugCaptureMode::SwitchProps(bool value) {
    for (const auto& ref : disableObjects) {
        engine::GameObject* go = ref.Get();
        // A listed object may be gone by now. The component's own object has to stay active,
        // because OnDisable drops the subscription that would later bring the order to show
        // everything again.
        if (!go || go == gameObject()) continue;
        for (render::MeshRenderer* r : go->GetComponentsInChildren<render::MeshRenderer>(true))
            r->SetEnabled(!value);
        go->SetActive(!value);
    }
}

void DebugCaptureMode::OnEnable() {
    m_Subscription = CaptureModeEvent().Subscribe([this](const bool& v) { SwitchProps(v); });
}

void DebugCaptureMode::OnDisable() {
    // Pairs with OnEnable: the subscribed lambda holds `this`, so it must not outlast the
    // component's active time.
    m_Subscription.Dispose();
}

void DebugCaptureMode::Start() {
    SwitchProps(CaptureMode());
}

}  // namespace HyperCasualTemplate
