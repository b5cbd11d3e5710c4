/*
 * Carries sound requests from the game thread to SDL's callback and ended voices back again.
 * Requests collect in pending_, EndFrame passes them to inbox_, and Mix swaps them into applying_
 * and feeds them to the mixer before rendering. Ended voices return through retired_ to released_,
 * where EndFrame drops their clips. Only inbox_ and retired_ are touched by both threads, always
 * under the mutex, so EndFrame must run each frame for anything to be heard.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>

#include "platform/engine/Log.h"

namespace audio {

// The lists trade buffers by swapping, so each one starts with room, whichever side ends up
// holding it.
SdlAudioBackend::SdlAudioBackend() {
    pending_.reserve(64);
    inbox_.reserve(64);
    applying_.reserve(64);
    retired_.reserve(4 * Mixer::kMaxVoices);
    released_.reserve(4 * Mixer::kMaxVoices);
}

SdlAudioBackend::~SdlAudioBackend() {
    Close();
}

bool SdlAudioBackend::Open(std::string& error) {
    // Opening again while a device is open changes nothing.
    if (device_) return true;
    error.clear();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Remembered so that Close balances the successful init exactly once, also when a later step
    // here fails.
    subsystemStarted_ = true;
    // Without a sound card ALSA's default device fails to open, and libasound prints a screen
    // of its own errors on the way. Its driver then lists no output device, so it is not
    // tried; a driver that cannot tell (-1) is.
    if (SDL_GetNumAudioDevices(0) == 0) {
        Close();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants, so Mix always fills
    // 44.1 kHz float stereo.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        // Copied before Close, whose own SDL calls could replace the message.
        error = SDL_GetError();
        Close();
        return false;
    }
    if (const char* name = SDL_GetCurrentAudioDriver()) driver_ = name;
    // SDL opens devices paused; the callback starts running with this call.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

// The device closes first, so no callback can still be using this object when the rest is torn
// down. Both marks are reset, which makes a second call do nothing.
void SdlAudioBackend::Close() {
    if (device_) {
        SDL_CloseAudioDevice(device_);  // waits for a running callback to return
        device_ = 0;
    }
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
    }
}

void SdlAudioBackend::Callback(void* self, uint8_t* stream, int bytes) {
    // A stereo float frame is 8 bytes, so a 4096-byte buffer holds 512 frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * kChannels);
    static_cast<SdlAudioBackend*>(self)->Mix(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioBackend::Play(int source, std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) return;
    Command c;
    c.kind = Command::Kind::Play;
    c.source = source;
    c.voice = nextVoice_++;
    c.gain = volumeScale;
    c.clip = std::move(clip);
    // Counted from the moment of the request, before the audio thread has seen it.
    live_.emplace_back(c.voice, source);
    pending_.push_back(std::move(c));
}

void SdlAudioBackend::SetSourceGain(int source, float gain) {
    Command c;
    c.kind = Command::Kind::SetGain;
    c.source = source;
    c.gain = gain;
    pending_.push_back(std::move(c));
}

void SdlAudioBackend::StopSource(int source) {
    Command c;
    c.kind = Command::Kind::Stop;
    c.source = source;
    pending_.push_back(std::move(c));
    // The count drops at once, though the mixer still has the fade to play. When those voices are
    // later reported ended, there is simply no entry left to erase.
    std::erase_if(live_, [&](const auto& v) { return v.second == source; });
}

void SdlAudioBackend::RemoveSource(int source) {
    Command c;
    c.kind = Command::Kind::Remove;
    c.source = source;
    pending_.push_back(std::move(c));
    std::erase_if(live_, [&](const auto& v) { return v.second == source; });
}

int SdlAudioBackend::VoiceCount(int source) const {
    return static_cast<int>(std::count_if(live_.begin(), live_.end(),
                                          [&](const auto& v) { return v.second == source; }));
}

void SdlAudioBackend::EndFrame() {
    // With no device open this test is skipped, so the hand-over also works when Mix is driven by
    // hand.
    if (device_ && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) {
        // The device went away (unplugged): nothing will take the requests any more.
        if (!deviceLost_) engine::Log::Warning("Audio output device lost; sounds are off");
        deviceLost_ = true;
        pending_.clear();
        live_.clear();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // An empty inbox means the last batch was taken, so a swap is enough. If several frames
        // pass between callbacks, new requests are appended behind the waiting ones to keep their
        // order.
        if (inbox_.empty())
            std::swap(inbox_, pending_);
        else
            std::move(pending_.begin(), pending_.end(), std::back_inserter(inbox_));
        // released_ was emptied at the end of the previous hand-over, so the audio thread gets
        // back an empty list with its capacity intact.
        std::swap(retired_, released_);
    }
    pending_.clear();
    for (const Mixer::Voice& v : released_)
        std::erase_if(live_, [&](const auto& l) { return l.first == v.id; });
    released_.clear();  // the last references to finished clips go here, not on the audio thread
}

// Runs in request order, so a gain set before a play already applies to that voice's first frame.
void SdlAudioBackend::Apply(Command& c) {
    switch (c.kind) {
        case Command::Kind::Play:
            mixer_.Play(c.voice, c.source, std::move(c.clip), c.gain);
            break;
        case Command::Kind::SetGain:
            mixer_.SetSourceGain(c.source, c.gain);
            break;
        case Command::Kind::Stop:
            mixer_.StopSource(c.source);
            break;
        case Command::Kind::Remove:
            mixer_.RemoveSource(c.source);
            break;
    }
}

// The lock covers only the list exchange; applying requests and mixing happen outside it, so
// EndFrame never waits for a render. Ended voices are collected before mixing, so one that
// finishes in this block is reported by the next call.
void SdlAudioBackend::Mix(float* out, int frames) {
    {
        std::lock_guard lock(mutex_);
        std::swap(applying_, inbox_);
        auto& finished = mixer_.Finished();
        std::move(finished.begin(), finished.end(), std::back_inserter(retired_));
        finished.clear();
    }
    for (Command& c : applying_)
        Apply(c);
    // Keeps the capacity, which the next swap passes to inbox_.
    applying_.clear();
    mixer_.Mix(out, frames);
}

}  // namespace audio
