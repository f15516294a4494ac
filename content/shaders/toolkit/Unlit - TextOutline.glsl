// name: Unlit/TextOutline
// Outlines glyphs in eight directions. The width is in texels; a glyph's quad needs that much clear margin.

uniform vec4 _OutlineColor;   // default: 0 0 0 1
uniform float _OutlineWidth;  // default: 2

float Opposite(vec2 uv, vec2 direction) {
    vec2 reach = direction * _OutlineWidth * uTexelSize;
    return max(Texel(uv + reach).a, Texel(uv - reach).a);
}

vec4 Shade(vec2 uv, vec4 tint) {
    float straight = max(Opposite(uv, vec2(1.0, 0.0)), Opposite(uv, vec2(0.0, 1.0)));
    float diagonal = max(Opposite(uv, vec2(0.7071, 0.7071)), Opposite(uv, vec2(0.7071, -0.7071)));
    vec4 outline = vec4(_OutlineColor.rgb, 1.0) * _OutlineColor.a * max(straight, diagonal) * tint.a;
    vec4 face = Texel(uv);
    return face * tint + outline * (1.0 - face.a);
}
