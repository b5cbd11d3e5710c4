#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/engine/Color.h"

namespace render {

enum class ShaderKind { Lit, Unlit, Sky, Particle, Ui };

// The built-in shaders and the named properties each one reads. A material made for a shader
// starts with that shader's properties at their defaults, so HasProperty tells whether the
// shader knows the property, as content expects ("_BlinkEnable" on a body material).
class Shader {
public:
    struct FloatProperty {
        std::string_view name;
        float value;
    };
    struct ColorProperty {
        std::string_view name;
        engine::Color value;
    };

    // Property names read by the built-in shaders.
    static constexpr std::string_view kColor = "_Color";                   // base tint
    static constexpr std::string_view kEmissionColor = "_EmissionColor";   // added light
    static constexpr std::string_view kDissolve = "_DisolvePow";           // 0 whole, 1 gone
    static constexpr std::string_view kDissolveInvert = "_DisolveInvert";  // 1: the amount reveals
    static constexpr std::string_view kDissolveEdge = "_DisolveEdge";      // glow band width
    static constexpr std::string_view kDissolveEdgeColor = "_DisolveEdgeColor";
    static constexpr std::string_view kBlinkEnable = "_BlinkEnable";  // 1 blinking, 0 off
    static constexpr std::string_view kBlinkSpeed = "_BlinkSpeed";    // radians per second
    static constexpr std::string_view kBlinkColor = "_BlinkColor";    // alpha = strength
    static constexpr std::string_view kTopColor = "_TopColor";        // sky gradient
    static constexpr std::string_view kBottomColor = "_BottomColor";

    static std::string_view Name(ShaderKind kind);  // "lit", "unlit", "sky", "particle", "ui"
    static std::optional<ShaderKind> Parse(std::string_view name);
    static std::span<const FloatProperty> Floats(ShaderKind kind);
    static std::span<const ColorProperty> Colors(ShaderKind kind);
    // Whether the shader shades with the scene light (lit) or shows its colour as it is.
    static bool UsesLight(ShaderKind kind) { return kind == ShaderKind::Lit; }
};

}  // namespace render
