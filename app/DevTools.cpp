/*
 * Ties one DebugOptions object to the command line and to the debug panel. GameSession creates the
 * tools, attaches the window if one opened, and in Boot calls ApplyValues and then RunCommands
 * once the loading scene is in. Both walk the same --debug list, one taking the values and the
 * other the commands. The panel and its hooks refer to the options and the renderer, so
 * DetachWindow has to run while both still exist.
 */
#include "app/DevTools.h"

#include <algorithm>

#include "game/core/SceneName.h"
#include "game/data/ConfigData.h"
#include "game/data/OptionSetting.h"
#include "game/debug/ConfigValueSource.h"
#include "game/debug/DebugCaptureMode.h"
#include "game/debug/DebugOptions.h"
#include "game/debug/ScreenSampler.h"
#include "game/shell/DeviceLanguage.h"
#include "game/shell/LocalizationSetting.h"
#include "platform/devpanel/DebugPanel.h"
#include "platform/devpanel/OptionList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/render/Font.h"
#include "platform/render/FontFallback.h"
#include "platform/render/RenderSystem.h"

namespace tavrik {

using HyperCasualTemplate::DeviceLanguage;
using HyperCasualTemplate::SystemLanguage;
using TavrikBattle::DebugOptions;

namespace {

void ChooseLanguage(const std::string& text) {
    if (text.empty()) {
        DeviceLanguage::SetOverride(std::nullopt);
    } else {
        // Text that does not parse is treated as Unknown and goes through the same caption check
        // as a real language. A miss only logs a warning: the override stays set and the run goes
        // on.
        const SystemLanguage language =
            DeviceLanguage::Parse(text).value_or(SystemLanguage::Unknown);
        DeviceLanguage::SetOverride(language);
        const auto& written = HyperCasualTemplate::LocalizationSetting::Instance()->Languages();
        if (std::find(written.begin(), written.end(), language) == written.end())
            engine::Log::Warning("--language " + text + ": the game has no captions in " +
                                 (language == SystemLanguage::Unknown
                                      ? std::string("that language")
                                      : std::string(HyperCasualTemplate::ToString(language))) +
                                 "; they show in English");
    }
    DeviceLanguage::Install();
}

// Every setting as it reads now, where its value comes from, one a line.
std::string SettingsPage() {
    using TavrikBattle::ConfigValueSource;
    using ThirdParty::ConfigData;
    std::string out = std::string("mode ") +
                      (ConfigData::Mode() == ConfigData::ConfigMode::Remote ? "Remote" : "Local") +
                      "\n\n";
    for (ThirdParty::Config key : ConfigData::GetConfigs()) {
        std::string value = ConfigValueSource::ValueText(key, ConfigData::GetBoxedValue(key));
        // Keeps each setting to one short line: a value over 40 bytes is cut there and marked with
        // "...".
        if (value.size() > 40) value = value.substr(0, 40) + "...";
        out += ThirdParty::ToString(key) + " = " + value + "  (" +
               ConfigValueSource::ToString(ConfigValueSource::Of(key)) + ")\n";
    }
    return out;
}

}  // namespace

// The body reads setup_.language because the parameter has been moved from by then. The registered
// pointer does not own the options; options_ does.
DevTools::DevTools(Setup setup)
    : setup_(std::move(setup)), options_(std::make_unique<DebugOptions>()) {
    DebugOptions::Register(options_.get());
    ChooseLanguage(setup_.language);
}

// The panel goes first, as it was given a pointer to the list inside options_. The registration is
// then cleared before the members are destroyed, so nobody can look up a dead object.
DevTools::~DevTools() {
    DetachWindow();
    DebugOptions::Register(nullptr);
}

// Being static and using its own probe, this needs no DevTools instance. It stops at the first
// pair that does not fit, and `error` may be null.
bool DevTools::CheckDebugArguments(const std::vector<std::pair<std::string, std::string>>& debug,
                                   std::string* error) {
    DebugOptions probe;  // only its list: nothing is read or written
    const devpanel::OptionList& list = probe.Options();
    for (const auto& [name, value] : debug) {
        std::string why;
        const devpanel::PanelOption* option = list.Find(name);
        bool ok;
        // A command is accepted only with an empty value, so NAME passes and NAME=1 does not. A
        // name that is not in the list goes to Parse like any value, which supplies the reason.
        if (option && option->IsCommand()) {
            ok = value.empty();
            if (!ok) why = name + " is a command and takes no value (--debug " + name + ")";
        } else {
            devpanel::PanelValue parsed;
            ok = list.Parse(name, value, parsed, &why);
        }
        if (!ok) {
            if (error) *error = "--debug " + name + (value.empty() ? "" : "=" + value) + ": " + why;
            return false;
        }
    }
    return true;
}

void DevTools::ApplyValues() {
    const devpanel::OptionList& list = options_->Options();
    for (const auto& [name, value] : setup_.debug) {
        const devpanel::PanelOption* option = list.Find(name);
        // Only known commands are skipped. An unknown name still reaches SetFromText, so its
        // refusal is logged here.
        if (option && option->IsCommand()) continue;
        std::string why;
        if (!list.SetFromText(name, value, &why))
            engine::Log::Error("--debug " + name + "=" + value + ": " + why);
    }
}

void DevTools::RunCommands() {
    const devpanel::OptionList& list = options_->Options();
    for (const auto& [name, value] : setup_.debug) {
        const devpanel::PanelOption* option = list.Find(name);
        // Unknown names are passed over silently, because ApplyValues has already tried them;
        // reporting them here too would log the same mistake twice.
        if (!option || !option->IsCommand()) continue;
        std::string why;
        if (!list.Run(name, &why)) engine::Log::Error("--debug " + name + ": " + why);
    }
}

// Does nothing if a panel is already attached. A failure costs only the panel: it is logged as a
// warning and the game runs on without it.
void DevTools::AttachWindow(render::RenderSystem& renderer) {
    if (panel_) return;
    std::string error;
    panel_ = devpanel::DebugPanel::Create(&error);
    devpanel::DebugPanel::Fonts fonts;
    fonts.regular = render::Font::kRegularPath;
    fonts.fallback = render::FontFallback::kJapanesePath;
    // Covers both a panel that was not created and one that could not attach; either way the
    // reason is in `error`.
    if (!panel_ ||
        !panel_->Attach(renderer.NativeWindow(), renderer.NativeContext(), fonts, &error)) {
        engine::Log::Warning("The debug panel is not available: " + error);
        panel_.reset();
        return;
    }
    // Set only after the attach succeeded, so a non-null renderer_ means there may be hooks to
    // remove.
    renderer_ = &renderer;
    // The hooks capture this bare pointer, so they must be removed before panel_ is reset. Their
    // ids are kept in hooks_ for that.
    devpanel::DebugPanel* panel = panel_.get();
    hooks_.push_back(
        renderer.AddRawEventHook([panel](const void* e) { return panel->HandleEvent(e); }));
    hooks_.push_back(renderer.AddLateDraw([panel] { panel->Draw(); }));

    // the screen metrics come from a sampler that lives as long as the window
    engine::GameObject* tools = engine::GameObject::Create("DevTools");
    // Scenes are loaded after this point, starting with the one in Boot, and the sampler's object
    // has to survive them.
    engine::Runtime::Current().DontDestroyOnLoad(tools);
    sampler_ = tools->AddComponent<TavrikBattle::ScreenSampler>();

    panel->AddOptions(&options_->Options());
    panel->AddTextPage("Settings", [] { return SettingsPage(); });
    // Until the sampler has produced a text, the page falls back to a sample taken on the spot, so
    // it is not blank.
    panel->AddTextPage("Screen", [sampler = sampler_] {
        return sampler->Text().empty() ? TavrikBattle::ScreenSampler::Sample() : sampler->Text();
    });
    devpanel::DebugPanel::FloatingSlider timeScale;
    timeScale.label = "Time scale";
    // Callbacks rather than copied values, so the slider follows the option and the engine's time
    // scale when they change elsewhere.
    timeScale.shown = [] { return ThirdParty::OptionSetting::EnableTimeScale; };
    timeScale.get = [] { return engine::Time::TimeScale(); };
    timeScale.set = [](float v) { engine::Time::SetTimeScale(v); };
    panel->AddFloatingSlider(std::move(timeScale));
    panel->SetFirstPage("General");
    // Opened last, when the pages are in place and the first one is chosen.
    if (setup_.openPanel) panel->Open();
}

// Hooks come off before the panel they call into is destroyed. Calling this again is harmless,
// which matters because GameSession calls it while the window is there and the destructor calls it
// once more.
void DevTools::DetachWindow() {
    if (renderer_)
        for (int id : hooks_)
            renderer_->RemoveHook(id);
    hooks_.clear();
    renderer_ = nullptr;
    panel_.reset();
}

void DevTools::OnSceneLoaded(const std::string& name) {
    // capture mode hides the screens of the game's scene; headless there is nothing to hide
    if (panel_ && name == GameLib::SceneName::Main)
        HyperCasualTemplate::DebugCaptureMode::CreateForScreens();
}

}  // namespace tavrik
