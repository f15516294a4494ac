// name: Unlit/EffectFlowLight
// A slanted band of light that crosses the texture from left to right as the offset goes from 0 to 0.5.

uniform float _FlowLightOffset;
uniform float _IsOpenFlowLight;
uniform sampler2D _FlowLightTex;

const float kSweep = 0.5;
const float kSlant = 0.35;
const float kHalfWidth = 0.16;
const float kStrength = 0.65;

vec4 Shade(vec2 uv, vec4 tint) {
    vec4 color = Texel(uv) * tint;
    float centre = mix(-kSlant - kHalfWidth, 1.0 + kHalfWidth, _FlowLightOffset / kSweep);
    float across = (uv.x - uv.y * kSlant - centre) / kHalfWidth;
    float band = smoothstep(0.0, 1.0, 1.0 - abs(across)) * _IsOpenFlowLight * kStrength;
    vec3 light = texture2D(_FlowLightTex, vec2(across * 0.5 + 0.5, uv.y)).rgb;
    return vec4(mix(color.rgb, light * color.a, band), color.a);
}
