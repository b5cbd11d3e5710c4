/*
 * Maps shader kinds to text names and back, and hands out the default property values for each
 * kind. Lit and Unlit share one pair of tables, Particle has a shorter pair, and Sky and Ui have
 * colours but no floats. The tables are compile-time constants with static storage, so a returned
 * span stays valid for the whole run and nothing is copied.
 */
#include "platform/render/Shader.h"

#include <array>

namespace render {

namespace {
using F = Shader::FloatProperty;
using C = Shader::ColorProperty;

constexpr std::array kSurfaceFloats = {
    F{Shader::kDissolve, 0.0f},      F{Shader::kDissolveInvert, 0.0f},
    F{Shader::kDissolveEdge, 0.04f}, F{Shader::kBlinkEnable, 0.0f},
    F{Shader::kBlinkSpeed, 12.0f},
};
constexpr std::array kSurfaceColors = {
    C{Shader::kColor, {1, 1, 1, 1}},
    C{Shader::kEmissionColor, {0, 0, 0, 1}},
    C{Shader::kDissolveEdgeColor, {1.0f, 0.65f, 0.2f, 1}},
    C{Shader::kBlinkColor, {1, 1, 1, 0.6f}},
};
constexpr std::array kParticleFloats = {
    F{Shader::kDissolve, 0.0f},
    F{Shader::kDissolveInvert, 0.0f},
};
constexpr std::array kParticleColors = {C{Shader::kColor, {1, 1, 1, 1}}};
constexpr std::array kSkyColors = {
    C{Shader::kTopColor, {0.35f, 0.6f, 0.95f, 1}},
    C{Shader::kBottomColor, {0.85f, 0.92f, 1.0f, 1}},
};
constexpr std::array kUiColors = {C{Shader::kColor, {1, 1, 1, 1}}};
}  // namespace

std::string_view Shader::Name(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit:
            return "lit";
        case ShaderKind::Unlit:
            return "unlit";
        case ShaderKind::Sky:
            return "sky";
        case ShaderKind::Particle:
            return "particle";
        case ShaderKind::Ui:
            return "ui";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; it is
    // then named as lit.
    return "lit";
}

std::optional<ShaderKind> Shader::Parse(std::string_view name) {
    // Compares against Name, so the spellings live in one place. A new kind must be added to this
    // list as well, or its name will not parse. The match is exact: "Lit" with a capital gives
    // nothing.
    for (ShaderKind k : {ShaderKind::Lit, ShaderKind::Unlit, ShaderKind::Sky, ShaderKind::Particle,
                         ShaderKind::Ui})
        if (Name(k) == name) return k;
    return std::nullopt;
}

std::span<const Shader::FloatProperty> Shader::Floats(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit:
        case ShaderKind::Unlit:
            return kSurfaceFloats;
        case ShaderKind::Particle:
            return kParticleFloats;
        case ShaderKind::Sky:
        case ShaderKind::Ui:
            return {};
    }
    return {};
}

std::span<const Shader::ColorProperty> Shader::Colors(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit:
        case ShaderKind::Unlit:
            return kSurfaceColors;
        case ShaderKind::Particle:
            return kParticleColors;
        case ShaderKind::Sky:
            return kSkyColors;
        case ShaderKind::Ui:
            return kUiColors;
    }
    return {};
}

}  // namespace render
