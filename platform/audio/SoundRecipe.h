#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"

namespace audio {

// How one sound effect is made, as designer data rendered by the Synth. A recipe is layers
// of oscillators or noise, each filtered, enveloped, driven and placed in time, summed, then
// shaped as a whole (filters, drive, echo), faded at both ends and normalised to its peak.
//
// JSON, all times in seconds and pitches in Hz (unknown fields are errors, to catch typos):
//   { "length": 0.4, "peak": -1 (dBFS), "seed": 7, "fade": [in, out],
//     "filters": [...], "drive": 1.5, "delay": {"time": 0.1, "feedback": 0.3, "mix": 0.2},
//     "layers": [ {
//        "wave": "sine"|"square"|"saw"|"triangle"|"white"|"pink",
//        "hz": 440 | [from, to], "sweep": seconds of the pitch move, "curve": "exp"|"linear",
//        "partials": [ratio | [ratio, gain] | [ratio, gain, decay], ...],
//        "duty": 0.5, "vibrato": [hz, depth],
//        "start": 0, "length": (to the end),
//        "env": {"attack", "decay", "sustain", "release", "curve"},
//        "filters": [ {"type": "lowpass"|"highpass"|"bandpass", "hz": n | [from, to],
//                      "sweep": s, "q": 0.7} ],
//        "drive": 2, "gain": 1,
//        "notes": [[start, hz, length] | [start, hz, length, endHz], ...],
//        "scatter": {"count": 20, "spread": 1.0, "pitch": [low, high], "gain": [low, high],
//                    "fade": 0.8} } ] }
// "notes" plays the layer once per note; "scatter" plays it `count` times at random offsets
// within `spread` seconds with random pitch and gain factors, later copies `fade`d down.
class SoundRecipe {
public:
    struct Filter {
        FilterKind kind = FilterKind::LowPass;
        Sweep cutoff = Sweep::Hold(1000);
        float q = 0.707f;
    };
    struct Note {
        float start = 0;
        float hz = 440;
        float length = 0.1f;
        float endHz = 0;  // 0: holds its pitch
    };
    struct Scatter {
        int count = 1;
        float spread = 0;
        float pitchLow = 1, pitchHigh = 1;
        float gainLow = 1, gainHigh = 1;
        float fade = 0;
    };
    struct Layer {
        Waveform wave = Waveform::Sine;
        Sweep pitch = Sweep::Hold(440);
        std::vector<Partial> partials;
        float duty = 0.5f;
        float vibratoHz = 0, vibratoDepth = 0;
        float start = 0;
        float length = 0;  // 0: to the end of the sound
        Envelope envelope;
        std::vector<Filter> filters;
        float drive = 0;
        float gain = 1;
        std::vector<Note> notes;
        Scatter scatter;
    };
    struct Echo {
        float seconds = 0, feedback = 0, mix = 0;
    };

    static constexpr float kMaxLength = 10;

    std::string name;
    float length = 0.5f;
    float peakDb = -1;
    uint32_t seed = 1;
    float fadeIn = 0.002f, fadeOut = 0.01f;
    std::vector<Layer> layers;
    std::vector<Filter> filters;
    float drive = 0;
    Echo delay;

    // Throws std::runtime_error saying which recipe, layer and field is wrong.
    static SoundRecipe FromJson(std::string name, const nlohmann::json& json);
    // A book of recipes: an object of name -> recipe. In name order.
    static std::vector<SoundRecipe> BookFromJson(const nlohmann::json& json);
    static std::vector<SoundRecipe> LoadBook(const std::filesystem::path& path);

    Synth::Buffer RenderSamples(int sampleRate = 44100) const;
    std::shared_ptr<AudioClip> Render(int sampleRate = 44100) const;
};

}  // namespace audio
