// name: Effects/Additive
// Light: it adds to what lies behind and hides none of it.

vec4 Shade(vec2 uv, vec4 tint) {
    return vec4(Texel(uv).rgb * tint.rgb, 0.0);
}
