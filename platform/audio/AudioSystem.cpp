/*
 * Chooses a sound backend once, at construction, and forwards every later request to it. Sources
 * reach the backend through Play and the inline calls in the header, while OnInput opens the
 * backend's frame and OnRender ends it. With the SDL backend, requests wait until that end before
 * they are handed to the audio thread.
 */
#include "platform/audio/AudioSystem.h"

#include <atomic>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/WindowModule.h"

namespace audio {

namespace {
std::atomic<bool> g_forceNull{false};

bool NullRequestedByEnvironment() {
    const char* v = std::getenv("TAVRIK_AUDIO");
    return v && std::string_view(v) == "null";
}

// The SDL device, from the window module.
constexpr int kSdlSampleRate = 44100;

// The cast is unchecked, so the function type here must match the exported one exactly. A symbol
// that is not found and an opener that returns null both end in the null return.
std::unique_ptr<AudioBackend> OpenSdlDevice(std::string& error) {
    using Open = AudioBackend* (*)(std::string*, std::string*);
    auto open =
        reinterpret_cast<Open>(engine::WindowModule::Symbol("tavrik_window_open_sound", &error));
    std::string driver;
    std::unique_ptr<AudioBackend> sdl(open ? open(&error, &driver) : nullptr);
    if (!sdl) return nullptr;
    engine::Log::Info("Audio: " + driver + " output at " + std::to_string(kSdlSampleRate) + " Hz");
    return sdl;
}

// The null requests are tested first, so a forced run never calls the opener. An empty opener
// counts as having no device.
std::unique_ptr<AudioBackend> ChooseBackend(const AudioSystem::DeviceOpener& openDevice) {
    if (g_forceNull || NullRequestedByEnvironment()) return std::make_unique<NullAudioBackend>();
    std::string error;
    if (auto device = openDevice ? openDevice(error) : nullptr) return device;
    std::string line = "No sound device: playing silently";
    if (!error.empty()) line += " (" + error + ")";
    engine::Log::Info(line);
    return std::make_unique<NullAudioBackend>();
}
}  // namespace

AudioSystem::AudioSystem() : AudioSystem(DeviceOpener(&OpenSdlDevice)) {}

AudioSystem::AudioSystem(const DeviceOpener& openDevice) : backend_(ChooseBackend(openDevice)) {}

// Uses the given backend whatever the force flag says. Replacing null here lets the other methods
// dereference backend_ unchecked.
AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::ForceNullBackend(bool on) {
    g_forceNull = on;
}
bool AudioSystem::NullBackendForced() {
    return g_forceNull;
}

void AudioSystem::Play(int source, std::shared_ptr<const AudioClip> clip, float volumeScale) {
    backend_->Play(source, std::move(clip), volumeScale);
}

// The span views the null backend's own list, so a later Play or ClearPlays can invalidate it.
std::span<const PlayRecord> AudioSystem::Plays() const {
    if (auto* null = dynamic_cast<const NullAudioBackend*>(backend_.get())) return null->Plays();
    return {};
}

void AudioSystem::ClearPlays() {
    if (auto* null = dynamic_cast<NullAudioBackend*>(backend_.get())) null->ClearPlays();
}

void AudioSystem::OnInput() {
    backend_->BeginFrame(engine::Time::UnscaledDeltaTime());
}

void AudioSystem::OnRender() {
    backend_->EndFrame();
}

}  // namespace audio
