/*
 * Reads sound recipes from JSON, strictly, and renders them to samples. FromJson fills a recipe
 * through small helpers that check types and ranges and throw with a path such as "coin: layer 2:
 * filter 1". RenderSamples then adds every layer, note and scattered copy into one buffer and
 * shapes the sum. All random draws of a render come from one generator seeded by the recipe, so
 * the same recipe and rate repeat the same sound, while changing the order of the draws changes
 * it.
 */
#include "platform/audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace audio {

namespace {

using Json = nlohmann::json;

// Stream formatting keeps messages short: 0.1 prints as 0.1, where std::to_string would give
// 0.100000.
std::string Text(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

// Callers run this before reading any field, because it also establishes that the value is an
// object.
void CheckFields(const Json& obj, std::initializer_list<std::string_view> allowed,
                 const std::string& where) {
    if (!obj.is_object()) Fail(where, "must be an object");
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
            Fail(where, "unknown field \"" + it.key() + "\"");
}

float ToNumber(const Json& v, const std::string& what, const std::string& where, float min,
               float max) {
    if (!v.is_number()) Fail(where, what + " must be a number");
    const float f = v.get<float>();
    // Written as a negated in-range test so that NaN, for which both comparisons are false, is
    // refused too.
    if (!(f >= min && f <= max))
        Fail(where,
             what + " must be between " + Text(min) + " and " + Text(max) + ", not " + Text(f));
    return f;
}

float Number(const Json& obj, const char* key, float fallback, const std::string& where, float min,
             float max) {
    auto it = obj.find(key);
    // Only a missing field takes the fallback, which is not range-checked. A field that is present
    // but null fails as not being a number.
    if (it == obj.end()) return fallback;
    return ToNumber(*it, std::string("\"") + key + "\"", where, min, max);
}

// [low, high] of two numbers within [min, max].
std::pair<float, float> Range(const Json& obj, const char* key, std::pair<float, float> fallback,
                              const std::string& where, float min, float max) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    const std::string what = std::string("\"") + key + "\"";
    if (!it->is_array() || it->size() != 2) Fail(where, what + " must be [low, high]");
    // Each number is checked alone and their order is not, since "fade" and "vibrato" also use
    // this for pairs that are not a low and a high.
    return {ToNumber((*it)[0], what, where, min, max), ToNumber((*it)[1], what, where, min, max)};
}

// A number, or [from, to] with an optional sweep time and curve beside it.
Sweep SweepOf(const Json& obj, const char* key, float fallback, const std::string& where, float min,
              float max) {
    // The sweep time and curve are read from the same object as the value, so one object can
    // describe only one sweep.
    Sweep s = Sweep::Hold(fallback);
    auto it = obj.find(key);
    if (it != obj.end()) {
        const std::string what = std::string("\"") + key + "\"";
        if (it->is_number()) {
            s = Sweep::Hold(ToNumber(*it, what, where, min, max));
        } else if (it->is_array() && it->size() == 2) {
            s.from = ToNumber((*it)[0], what, where, min, max);
            s.to = ToNumber((*it)[1], what, where, min, max);
            // A pair moves exponentially unless "curve" says otherwise below.
            s.exponential = true;
        } else {
            Fail(where, what + " must be a number or [from, to]");
        }
    }
    // 0 is not an instant jump: Sweep::At then stretches the move over the whole length of the
    // sound.
    s.seconds = Number(obj, "sweep", 0, where, 0, SoundRecipe::kMaxLength);
    if (auto c = obj.find("curve"); c != obj.end()) {
        // Comparing the JSON value itself means a non-string, such as a number, matches neither
        // name and ends in the error.
        if (*c == "exp")
            s.exponential = true;
        else if (*c == "linear")
            s.exponential = false;
        else
            Fail(where, "\"curve\" must be \"exp\" or \"linear\"");
    }
    return s;
}

std::vector<SoundRecipe::Filter> FiltersOf(const Json& obj, const std::string& where) {
    std::vector<SoundRecipe::Filter> out;
    auto it = obj.find("filters");
    if (it == obj.end()) return out;
    if (!it->is_array()) Fail(where, "\"filters\" must be a list");
    for (size_t i = 0; i < it->size(); ++i) {
        const Json& f = (*it)[i];
        // Messages count filters from 1, as they do layers and notes.
        const std::string at = where + ": filter " + std::to_string(i + 1);
        CheckFields(f, {"type", "hz", "sweep", "curve", "q"}, at);
        SoundRecipe::Filter filter;
        const auto type = f.value("type", std::string());
        if (type == "lowpass")
            filter.kind = FilterKind::LowPass;
        else if (type == "highpass")
            filter.kind = FilterKind::HighPass;
        else if (type == "bandpass")
            filter.kind = FilterKind::BandPass;
        else
            Fail(at, "\"type\" must be \"lowpass\", \"highpass\" or \"bandpass\"");
        // Checked here because SweepOf would otherwise quietly use its 1000 Hz fallback.
        if (!f.contains("hz")) Fail(at, "needs \"hz\"");
        // The upper limit is independent of the sample rate; Synth::Filter clamps further when
        // rendering, to 19845 Hz at 44.1 kHz.
        filter.cutoff = SweepOf(f, "hz", 1000, at, 10, 22000);
        filter.q = Number(f, "q", 0.707f, at, 0.1f, 50);
        out.push_back(filter);
    }
    return out;
}

Waveform WaveOf(const Json& layer, const std::string& where) {
    static const std::pair<const char*, Waveform> kWaves[] = {
        {"sine", Waveform::Sine},        {"square", Waveform::Square},
        {"saw", Waveform::Saw},          {"triangle", Waveform::Triangle},
        {"white", Waveform::WhiteNoise}, {"pink", Waveform::PinkNoise}};
    auto it = layer.find("wave");
    if (it == layer.end()) Fail(where, "needs \"wave\"");
    for (const auto& [name, wave] : kWaves)
        if (*it == name) return wave;
    // dump prints a value of any type, so a wave given as a number shows up in the message as
    // well.
    Fail(where, "unknown wave " + it->dump() + " (sine, square, saw, triangle, white or pink)");
}

bool IsNoise(Waveform w) {
    return w == Waveform::WhiteNoise || w == Waveform::PinkNoise;
}

// Builds one layer, leaving the struct's defaults where optional parts are absent. clipLength is
// the length of the whole sound and bounds the layer's start.
SoundRecipe::Layer LayerOf(const Json& j, float clipLength, const std::string& where) {
    CheckFields(j,
                {"wave", "hz", "sweep", "curve", "partials", "duty", "vibrato", "start", "length",
                 "env", "filters", "drive", "gain", "notes", "scatter"},
                where);
    SoundRecipe::Layer layer;
    layer.wave = WaveOf(j, where);
    layer.pitch = SweepOf(j, "hz", 440, where, 1, 20000);
    layer.duty = Number(j, "duty", 0.5f, where, 0.05f, 0.95f);
    if (j.contains("vibrato")) {
        // Depth is a fraction of the pitch: [6, 0.05] swings it 5% up and down six times a second.
        const auto [hz, depth] = Range(j, "vibrato", {0, 0}, where, 0, 50);
        layer.vibratoHz = hz;
        layer.vibratoDepth = depth;
    }
    layer.start = Number(j, "start", 0, where, 0, clipLength);
    // The range check lets a start equal to the clip length through. It is refused here because a
    // layer running to the end would then have no length.
    if (layer.start >= clipLength) Fail(where, "\"start\" must be before the end of the sound");
    // 0 means up to the end of the sound. A length reaching past the end is accepted, and
    // Synth::Add cuts it there.
    layer.length = Number(j, "length", 0, where, 0, SoundRecipe::kMaxLength);
    layer.drive = Number(j, "drive", 0, where, 0, 100);
    layer.gain = Number(j, "gain", 1, where, 0, 10);
    layer.filters = FiltersOf(j, where);

    if (auto it = j.find("partials"); it != j.end()) {
        // An empty list is an error, but a missing one is fine: Tone then plays a single default
        // partial.
        if (!it->is_array() || it->empty()) Fail(where, "\"partials\" must be a non-empty list");
        for (const Json& p : *it) {
            Partial partial;
            if (p.is_number()) {
                partial.ratio = ToNumber(p, "a partial's ratio", where, 0.01f, 100);
            } else if (p.is_array() && p.size() >= 2 && p.size() <= 3) {
                // The ratio multiplies the layer's pitch, so [2, 0.5] is the octave above at gain
                // 0.5. A decay left out keeps Partial's default.
                partial.ratio = ToNumber(p[0], "a partial's ratio", where, 0.01f, 100);
                partial.gain = ToNumber(p[1], "a partial's gain", where, 0, 10);
                if (p.size() == 3)
                    partial.decay = ToNumber(p[2], "a partial's decay", where, 0, 10);
            } else {
                Fail(where, "a partial is a ratio, [ratio, gain] or [ratio, gain, decay]");
            }
            layer.partials.push_back(partial);
        }
    }

    if (auto it = j.find("env"); it != j.end()) {
        const std::string at = where + ": env";
        CheckFields(*it, {"attack", "decay", "sustain", "release", "curve"}, at);
        Envelope& e = layer.envelope;
        // The fallbacks are the envelope's current values, so an "env" naming only "attack" leaves
        // the other defaults alone.
        e.attack = Number(*it, "attack", e.attack, at, 0, SoundRecipe::kMaxLength);
        e.decay = Number(*it, "decay", e.decay, at, 0, SoundRecipe::kMaxLength);
        e.sustain = Number(*it, "sustain", e.sustain, at, 0, 1);
        e.release = Number(*it, "release", e.release, at, 0, SoundRecipe::kMaxLength);
        e.curve = Number(*it, "curve", e.curve, at, 0.1f, 20);
    }

    if (auto it = j.find("notes"); it != j.end()) {
        // Notes differ by pitch, which RenderPart does not use for noise.
        if (IsNoise(layer.wave)) Fail(where, "noise has no notes");
        if (!it->is_array() || it->empty()) Fail(where, "\"notes\" must be a non-empty list");
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& n = (*it)[i];
            const std::string at = where + ": note " + std::to_string(i + 1);
            if (!n.is_array() || n.size() < 3 || n.size() > 4)
                Fail(at, "a note is [start, hz, length] or [start, hz, length, endHz]");
            SoundRecipe::Note note;
            note.start = ToNumber(n[0], "its start", at, 0, SoundRecipe::kMaxLength);
            note.hz = ToNumber(n[1], "its pitch", at, 1, 20000);
            note.length = ToNumber(n[2], "its length", at, 0.001f, SoundRecipe::kMaxLength);
            // Without a fourth number endHz stays 0, which RenderSamples takes as holding the
            // note's pitch.
            if (n.size() == 4) note.endHz = ToNumber(n[3], "its end pitch", at, 1, 20000);
            layer.notes.push_back(note);
        }
    }

    if (auto it = j.find("scatter"); it != j.end()) {
        const std::string at = where + ": scatter";
        CheckFields(*it, {"count", "spread", "pitch", "gain", "fade"}, at);
        SoundRecipe::Scatter& s = layer.scatter;
        // A fraction is cut off, so 2.9 gives 2 copies. The minimum of 1 keeps the copy loop in
        // RenderSamples running at least once.
        s.count = static_cast<int>(Number(*it, "count", 1, at, 1, 500));
        s.spread = Number(*it, "spread", 0, at, 0, SoundRecipe::kMaxLength);
        // The lower limit above zero matters: RenderSamples divides by pitchLow and raises the
        // quotient to a power.
        std::tie(s.pitchLow, s.pitchHigh) = Range(*it, "pitch", {1, 1}, at, 0.05f, 20);
        std::tie(s.gainLow, s.gainHigh) = Range(*it, "gain", {1, 1}, at, 0, 10);
        s.fade = Number(*it, "fade", 0, at, 0, 1);
    }
    return layer;
}

// One stretch of a layer to be rendered: the whole layer, or one of its notes. start counts from
// the beginning of the sound, and scatter offsets are added later.
struct Part {
    float start;
    float seconds;
    Sweep pitch;
};

// Renders one copy from scratch. The envelope comes after the filters, so it also shapes their
// ringing, and before the drive, so the loud middle of a sound is distorted more than its quiet
// ends. Filter sweeps start over for each copy.
Synth::Buffer RenderPart(Synth& synth, const SoundRecipe::Layer& layer, float seconds,
                         Sweep pitch) {
    Synth::Buffer b = IsNoise(layer.wave)
                          ? synth.Noise(layer.wave, seconds)
                          : synth.Tone(layer.wave, seconds, pitch, layer.partials, layer.duty,
                                       layer.vibratoHz, layer.vibratoDepth);
    for (const auto& f : layer.filters)
        synth.Filter(b, f.kind, f.cutoff, f.q);
    synth.ApplyEnvelope(b, layer.envelope);
    if (layer.drive > 0) Synth::Distort(b, layer.drive);
    return b;
}

}  // namespace

SoundRecipe SoundRecipe::FromJson(std::string name, const nlohmann::json& json) {
    // An alias of the parameter, so name has to stay intact until the last message could be built;
    // it is copied into r.name, not moved.
    const std::string& where = name;
    CheckFields(json, {"length", "peak", "seed", "fade", "layers", "filters", "drive", "delay"},
                where);
    SoundRecipe r;
    r.name = name;
    if (!json.contains("length")) Fail(where, "needs \"length\"");
    // Read before the layers, since LayerOf checks each start against it.
    r.length = Number(json, "length", 0, where, 0.01f, kMaxLength);
    // At most 0 dB, so the normalised peak never exceeds 1.
    r.peakDb = Number(json, "peak", r.peakDb, where, -60, 0);
    // The upper limit of 1e9 fits in 32 bits, so the cast cannot overflow; a fraction is dropped.
    r.seed = static_cast<uint32_t>(Number(json, "seed", 1, where, 0, 1e9f));
    std::tie(r.fadeIn, r.fadeOut) = Range(json, "fade", {r.fadeIn, r.fadeOut}, where, 0, 1);
    r.drive = Number(json, "drive", 0, where, 0, 100);
    r.filters = FiltersOf(json, where);
    if (auto it = json.find("delay"); it != json.end()) {
        const std::string at = where + ": delay";
        CheckFields(*it, {"time", "feedback", "mix"}, at);
        r.delay.seconds = Number(*it, "time", 0, at, 0, kMaxLength);
        // Staying below 1 makes each repeat quieter than the one before.
        r.delay.feedback = Number(*it, "feedback", 0, at, 0, 0.95f);
        r.delay.mix = Number(*it, "mix", 0, at, 0, 1);
    }
    auto layers = json.find("layers");
    if (layers == json.end() || !layers->is_array() || layers->empty())
        Fail(where, "needs a non-empty list of \"layers\"");
    for (size_t i = 0; i < layers->size(); ++i)
        r.layers.push_back(
            LayerOf((*layers)[i], r.length, where + ": layer " + std::to_string(i + 1)));
    return r;
}

std::vector<SoundRecipe> SoundRecipe::BookFromJson(const nlohmann::json& json) {
    if (!json.is_object()) throw std::runtime_error("a recipe book is an object of name -> recipe");
    std::vector<SoundRecipe> out;
    // The default nlohmann object keeps its keys sorted, which gives the name order. The first bad
    // recipe throws, and no part of the book is returned.
    for (auto it = json.begin(); it != json.end(); ++it)
        out.push_back(FromJson(it.key(), *it));
    return out;
}

std::vector<SoundRecipe> SoundRecipe::LoadBook(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path.string() + ": could not be opened");
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, a syntax error yields a discarded value, which is turned into an error
    // naming the file.
    const auto json = Json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) throw std::runtime_error(path.string() + ": not valid JSON");
    // Puts the file in front of the recipe's own message, as in "book.json: coin: layer 2: needs
    // "wave"".
    try {
        return BookFromJson(json);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path.string() + ": " + e.what());
    }
}

Synth::Buffer SoundRecipe::RenderSamples(int sampleRate) const {
    Synth synth(sampleRate, seed);
    Synth::Buffer out = synth.Silence(length);
    for (const Layer& layer : layers) {
        std::vector<Part> parts;
        if (layer.notes.empty()) {
            // Without notes the layer is a single part. With length 0 it fills what remains: a
            // start of 0.1 in a 0.4 s sound gives 0.3 s.
            parts.push_back(
                {layer.start, layer.length > 0 ? layer.length : length - layer.start, layer.pitch});
        } else {
            for (const Note& n : layer.notes) {
                // A note replaces the layer's pitches but keeps its sweep time and curve, so "hz"
                // has no effect on a layer with notes.
                Sweep p{n.hz, n.endHz > 0 ? n.endHz : n.hz, layer.pitch.seconds,
                        layer.pitch.exponential};
                parts.push_back({layer.start + n.start, n.length, p});
            }
        }
        const Scatter& s = layer.scatter;
        // A single copy without spread draws no random numbers here, and its pitch and gain ranges
        // are ignored.
        const bool scattered = s.count > 1 || s.spread > 0;
        for (const Part& part : parts) {
            for (int i = 0; i < s.count; ++i) {
                float offset = 0, pitchFactor = 1, gainFactor = 1;
                if (scattered) {
                    offset = synth.Random(0, s.spread);
                    // Even steps in the exponent give even musical intervals: for [0.5, 2] a draw
                    // of 0.5 yields 0.5 * 4^0.5 = 1, not 1.25.
                    pitchFactor = s.pitchLow * std::pow(s.pitchHigh / s.pitchLow, synth.Random());
                    gainFactor = synth.Random(s.gainLow, s.gainHigh);
                    // With fade 0.8, a copy halfway through the spread is scaled by 1 - 0.4 = 0.6.
                    // The test avoids dividing by a zero spread.
                    if (s.spread > 0) gainFactor *= 1.0f - s.fade * offset / s.spread;
                }
                Sweep pitch = part.pitch;
                // Scaling both ends by the same factor keeps the interval of the sweep.
                pitch.from *= pitchFactor;
                pitch.to *= pitchFactor;
                // Rendered anew for every copy, so scattered noise differs each time. Noise
                // advances the same generator as the draws above.
                const auto b = RenderPart(synth, layer, part.seconds, pitch);
                synth.Add(out, b, layer.gain * gainFactor, part.start + offset);
            }
        }
    }
    for (const Filter& f : filters)
        synth.Filter(out, f.kind, f.cutoff, f.q);
    if (drive > 0) Synth::Distort(out, drive);
    if (delay.mix > 0) synth.Delay(out, delay.seconds, delay.feedback, delay.mix);
    synth.Filter(out, FilterKind::HighPass, Sweep::Hold(20));  // no DC offset
    // Fading follows the echo and filters, which could otherwise leave the ends away from zero.
    // Normalising comes last because every earlier step can move the peak; a peak of -1 dB becomes
    // about 0.891.
    synth.Fade(out, fadeIn, fadeOut);
    Synth::Normalize(out, std::pow(10.0f, peakDb / 20.0f));
    return out;
}

std::shared_ptr<AudioClip> SoundRecipe::Render(int sampleRate) const {
    // Used only to wrap the samples at this rate; RenderSamples seeds a synth of its own.
    Synth synth(sampleRate, seed);
    return synth.ToClip(name, RenderSamples(sampleRate));
}

}  // namespace audio
