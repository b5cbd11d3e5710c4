/*
 * Builds particle settings from a JSON object, starting from the struct's defaults and overwriting
 * the members that are present. One pass over the keys hands each value to a small reader that
 * checks its JSON type before converting it, and failures go through Bad, which throws with the
 * member's name. Once the pass is done the over-lifetime keys are put in time order and the
 * duration is checked. The settings are returned only at the very end, so a caller never receives
 * a half-read result.
 */
#include "platform/render/ParticleSettings.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace render {

namespace {
using engine::Json;

// Being noreturn lets the readers end in a call to this without a return statement after it.
[[noreturn]] void Bad(const std::string& what) {
    throw std::runtime_error("particles: " + what);
}

float Number(const Json& j, const std::string& name) {
    if (!j.is_number()) Bad("\"" + name + "\" must be a number");
    return j.get<float>();
}

bool Flag(const Json& j, const std::string& name) {
    if (!j.is_boolean()) Bad("\"" + name + "\" must be true or false");
    return j.get<bool>();
}

ParticleSettings::Range ReadRange(const Json& j, const std::string& name) {
    // A single number fills both ends, so 3 becomes 3..3 and Lerp gives 3 for any t. The order of
    // a pair isn't checked: [5, 2] gives 5 at t = 0 and 2 at t = 1.
    if (j.is_number()) return {j.get<float>()};
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
        return {j[0].get<float>(), j[1].get<float>()};
    Bad("\"" + name + "\" must be a number or [min, max]");
}

engine::Color ReadColor(const Json& j, const std::string& name) {
    // The conversion's own exception doesn't know which member it was reading, so it is replaced
    // by one that names it.
    try {
        return j.get<engine::Color>();
    } catch (const std::exception&) {
        Bad("\"" + name + "\" must be [r, g, b(, a)] or \"#rrggbb(aa)\"");
    }
}

// Maps a string to an enum value by trying the options in turn. Callers must spell out T, since it
// can't be deduced from nested braces. A value that isn't a string ends in the same error as an
// unknown one: "global" for "space" reports that it must be one of local, world.
template <class T>
T Choice(const Json& j, const std::string& name,
         std::initializer_list<std::pair<const char*, T>> options) {
    if (j.is_string())
        for (const auto& [text, value] : options)
            if (j.get<std::string>() == text) return value;
    std::string list;
    for (const auto& [text, value] : options)
        list += std::string(list.empty() ? "" : ", ") + text;
    Bad("\"" + name + "\" must be one of " + list);
}
}  // namespace

ParticleSettings ParticleSettings::FromJson(const Json& j) {
    if (!j.is_object()) Bad("expected a JSON object");
    ParticleSettings s;
    // Members take effect in the order items() yields them. That matters for the birth colours:
    // "color" sets both ends and "color2" replaces the second, so "color" has to be handled first
    // for the two to differ.
    for (const auto& [key, v] : j.items()) {
        if (key == "duration")
            s.duration = Number(v, key);
        else if (key == "loop")
            s.loop = Flag(v, key);
        else if (key == "delay")
            s.startDelay = Number(v, key);
        else if (key == "playOnAwake")
            s.playOnAwake = Flag(v, key);
        else if (key == "unscaledTime")
            s.useUnscaledTime = Flag(v, key);
        else if (key == "stopAction")
            s.stopAction = Choice<StopAction>(v, key,
                                              {{"none", StopAction::None},
                                               {"disable", StopAction::Disable},
                                               {"destroy", StopAction::Destroy}});
        else if (key == "maxParticles") {
            // The type test must come first, as || then skips the conversion for anything that
            // isn't an integer. 12.5 is refused, and so is 12.0, which JSON reading keeps as a
            // float; 0 is accepted.
            if (!v.is_number_integer() || v.get<int>() < 0) Bad("\"maxParticles\" must be a count");
            s.maxParticles = v.get<int>();
        } else if (key == "seed") {
            if (!v.is_number_unsigned()) Bad("\"seed\" must be a whole number");
            s.randomSeed = v.get<uint32_t>();
        } else if (key == "lifetime")
            s.startLifetime = ReadRange(v, key);
        else if (key == "speed")
            s.startSpeed = ReadRange(v, key);
        else if (key == "size")
            s.startSize = ReadRange(v, key);
        else if (key == "color")
            s.startColor = s.startColorAlt = ReadColor(v, key);
        else if (key == "color2")
            s.startColorAlt = ReadColor(v, key);
        else if (key == "gravity")
            s.gravityModifier = Number(v, key);
        else if (key == "drag")
            s.drag = Number(v, key);
        else if (key == "space")
            s.space = Choice<Space>(v, key, {{"local", Space::Local}, {"world", Space::World}});
        else if (key == "rate")
            s.rateOverTime = Number(v, key);
        else if (key == "bursts") {
            if (!v.is_array()) Bad("\"bursts\" must be a list");
            for (const Json& b : v) {
                if (!b.is_object()) Bad("each burst must be an object");
                // A fresh Burst for each entry supplies the members left out: {"time": 1} means 10
                // particles, fired once, one second into the cycle. The contains tests are needed
                // because [] on a const JSON object must not be given a missing key.
                Burst burst;
                if (b.contains("time")) burst.time = Number(b["time"], "bursts.time");
                if (b.contains("count")) {
                    if (!b["count"].is_number_integer() || b["count"].get<int>() < 0)
                        Bad("\"bursts.count\" must be a count");
                    burst.count = b["count"].get<int>();
                }
                if (b.contains("cycles")) {
                    // Unlike the count, which may be 0, a burst has to fire at least once.
                    if (!b["cycles"].is_number_integer() || b["cycles"].get<int>() < 1)
                        Bad("\"bursts.cycles\" must be at least 1");
                    burst.cycles = b["cycles"].get<int>();
                }
                if (b.contains("interval"))
                    burst.interval = Number(b["interval"], "bursts.interval");
                s.bursts.push_back(burst);
            }
        } else if (key == "shape") {
            if (!v.is_object()) Bad("\"shape\" must be an object");
            if (v.contains("type"))
                s.shape = Choice<Shape>(v["type"], "shape.type",
                                        {{"cone", Shape::Cone}, {"sphere", Shape::Sphere}});
            if (v.contains("angle")) s.angle = Number(v["angle"], "shape.angle");
            if (v.contains("radius")) s.radius = Number(v["radius"], "shape.radius");
            if (v.contains("shell")) s.emitFromShell = Flag(v["shell"], "shape.shell");
        } else if (key == "colorOverLifetime") {
            if (!v.is_array()) Bad("\"colorOverLifetime\" must be [[t, colour], ...]");
            // Naming the member is what switches the effect on; there is no separate flag in the
            // JSON. The same goes for sizeOverLifetime.
            s.colorOverLifetimeEnabled = true;
            for (const Json& k : v) {
                if (!k.is_array() || k.size() != 2)
                    Bad("\"colorOverLifetime\" keys are [t, colour]");
                s.colorOverLifetime.keys.push_back({Number(k[0], key), ReadColor(k[1], key)});
            }
        } else if (key == "sizeOverLifetime") {
            if (!v.is_array()) Bad("\"sizeOverLifetime\" must be [[t, value], ...]");
            s.sizeOverLifetimeEnabled = true;
            for (const Json& k : v) {
                if (!k.is_array() || k.size() != 2) Bad("\"sizeOverLifetime\" keys are [t, value]");
                s.sizeOverLifetime.keys.push_back({Number(k[0], key), Number(k[1], key)});
            }
        } else if (key == "render") {
            if (!v.is_object()) Bad("\"render\" must be an object");
            if (v.contains("mode"))
                s.renderMode = Choice<RenderMode>(
                    v["mode"], "render.mode",
                    {{"billboard", RenderMode::Billboard}, {"stretched", RenderMode::Stretched}});
            if (v.contains("lengthScale"))
                s.lengthScale = Number(v["lengthScale"], "render.lengthScale");
            if (v.contains("speedScale"))
                s.speedScale = Number(v["speedScale"], "render.speedScale");
        } else if (key == "name" || key == "material") {
            // read by the owner of the preset
        } else {
            // Refusing unknown names makes a misspelt member show up as an error instead of
            // quietly leaving the default. This applies to the top level; the nested objects are
            // only asked for the members they know.
            Bad("unknown member \"" + key + "\"");
        }
    }
    // The JSON may list keys in any order: [[1, 0], [0, 1]] is stored with t 0 first. std::sort
    // isn't stable, so keys with an equal t may end up in either order.
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    std::sort(s.colorOverLifetime.keys.begin(), s.colorOverLifetime.keys.end(), byTime);
    std::sort(s.sizeOverLifetime.keys.begin(), s.sizeOverLifetime.keys.end(), byTime);
    // Checked after the loop on the final value, so leaving the member out passes with the default
    // of 5, while 0 or a negative number throws.
    if (s.duration <= 0) Bad("\"duration\" must be above 0");
    return s;
}

}  // namespace render
