// name: Unlit/Transparent Colored
// The plain shader of sprites, widgets and text.

vec4 Shade(vec2 uv, vec4 tint) {
    return Texel(uv) * tint;
}
