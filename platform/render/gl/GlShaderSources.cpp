/*
 * Holds the GLSL text of two programs as raw strings, so the driver checks it only when a program
 * is built. The surface vertex stage takes a position to world space, pushes it straight away from
 * or towards uEffector by a sine that fades with distance, then projects it. With falloff radius
 * 2, a point 2 units away keeps exp(-1), about 37%, of the wave; a point at the effector itself is
 * skipped because its direction would divide by zero. The surface fragment stage colours the
 * result, and the overlay pair draws 2D quads whose mode travels in each vertex. Attribute
 * locations must match the vertex layouts.
 */
#include "platform/render/gl/GlShaderSources.h"

namespace render {

// The wobble here must match SineDeformer::Displacement.
const char* const GlShaderSources::kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uUvScaleOffset;
uniform vec4 uDeform;    // amplitude * peak, frequency, phase, falloff radius (0: off)
uniform vec3 uEffector;

out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    if (uDeform.w > 0.0) {
        vec3 d = world.xyz - uEffector;
        float r = length(d);
        if (r > 1e-5) {
            float k = r / uDeform.w;
            world.xyz += d / r * (uDeform.x * sin(uDeform.y * r - uDeform.z) * exp(-k * k));
        }
    }
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
    gl_Position = uViewProjection * world;
}
)";

// The sky branch returns before any texture or light is used. Otherwise the order matters:
// dissolve picks the colour, light scales it, emission adds to it unshaded, and blink mixes over
// the sum, while alpha stays that of the base colour. With amount 0.3 and edge width 0.1, noise
// below 0.3 is discarded and noise from 0.3 up to 0.4 takes the edge colour; the cut > 0 test
// keeps a surface that has not begun to dissolve free of an edge. Noise is sampled in world space,
// so a moving object slides through the pattern. Sideways light still gives a diffuse of 0.1.
const char* const GlShaderSources::kSurfaceFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;

uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uLit;
uniform vec3 uLightDirection;   // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uDissolve;         // amount, invert, edge width, on
uniform vec4 uDissolveEdgeColor;
uniform vec4 uBlink;            // on, speed, time
uniform vec4 uBlinkColor;
uniform float uSky;             // 1: vertical gradient over the viewport
uniform vec4 uSkyTop;
uniform vec4 uSkyBottom;
uniform vec4 uViewport;         // x, y, width, height in pixels

out vec4 fragColor;

float hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float noise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(hash(i + vec3(0, 0, 0)), hash(i + vec3(1, 0, 0)), f.x),
                   mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x),
                   mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}

void main() {
    if (uSky > 0.5) {
        float t = clamp((gl_FragCoord.y - uViewport.y) / max(uViewport.w, 1.0), 0.0, 1.0);
        fragColor = mix(uSkyBottom, uSkyTop, t);
        return;
    }
    vec4 base = uColor * vColor * texture(uTexture, vUv);
    vec3 color = base.rgb;
    if (uDissolve.w > 0.5) {
        float cut = uDissolve.y > 0.5 ? 1.0 - uDissolve.x : uDissolve.x;
        float n = noise(vWorld * 4.0) * 0.75 + noise(vWorld * 11.0) * 0.25;
        if (n < cut) discard;
        if (cut > 0.0 && n < cut + uDissolve.z) color = uDissolveEdgeColor.rgb;
    }
    if (uLit > 0.5) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        // a soft wrap keeps the shadow side readable on low-poly shapes
        diffuse = diffuse * 0.8 + 0.2 * (dot(n, -uLightDirection) * 0.5 + 0.5);
        color = color * (uAmbient + uLightColor * diffuse);
    }
    color += uEmission;
    if (uBlink.x > 0.5) {
        float pulse = 0.5 + 0.5 * sin(uBlink.z * uBlink.y);
        color = mix(color, uBlinkColor.rgb, uBlinkColor.a * pulse);
    }
    fragColor = vec4(color, base.a);
}
)";

// Positions are in pixels with y up: on an 800 wide screen x = 200 becomes -0.5 in clip space. The
// flat outputs are not interpolated, so the vertices of a quad must carry the same parameters and
// softness. Softness is raised to at least 1 because the fragment stage divides by it: with 4, a
// rounded rectangle fades from full alpha 2 pixels inside its outline to none 2 pixels outside.
// For a radial fill, origin 0 starts at the bottom, 1 right, 2 top and other values left;
// clockwise from the top, a point due right shows once the amount reaches 0.25.
const char* const GlShaderSources::kOverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aParams;
layout(location = 5) in float aSoft;

uniform vec2 uScreen;

out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec4 vParams;
flat out float vSoft;

void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vParams = aParams;
    vSoft = max(aSoft, 1.0);
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Modes (params.x): 0 textured, 1 text (coverage in red), 2 rounded rectangle
// (params.yz half size, w radius; soft: the width of its edge in pixels), 3 radial fill
// (params.y amount, z origin, w +1 clockwise).
const char* const GlShaderSources::kOverlayFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vParams;
flat in float vSoft;

uniform sampler2D uTexture;

out vec4 fragColor;

const float TAU = 6.28318530718;

void main() {
    int mode = int(vParams.x + 0.5);
    vec4 texel = texture(uTexture, vUv);
    if (mode == 1) {
        fragColor = vec4(vColor.rgb, vColor.a * texel.r);
        return;
    }
    vec4 color = vColor * texel;
    if (mode == 2) {
        vec2 q = abs(vLocal) - vParams.yz + vParams.w;
        float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vParams.w;
        color.a *= clamp(0.5 - dist / vSoft, 0.0, 1.0);
    } else if (mode == 3) {
        int origin = int(vParams.z + 0.5);
        vec2 s = origin == 0 ? vec2(0, -1) : origin == 1 ? vec2(1, 0) : origin == 2 ? vec2(0, 1) : vec2(-1, 0);
        float ccw = atan(s.x * vLocal.y - s.y * vLocal.x, dot(s, vLocal));
        float a = vParams.w > 0.0 ? -ccw : ccw;
        if (a < 0.0) a += TAU;
        if (a / TAU > vParams.y) discard;
    }
    fragColor = color;
}
)";

}  // namespace render
