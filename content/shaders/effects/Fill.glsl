// name: Effects/Fill
// Shows a sprite from its left edge, or from its bottom edge when vertical, up to the share that is filled.

uniform float _Fill;  // default: 1
uniform float _Vertical;

vec4 Shade(vec2 uv, vec4 tint) {
    float along = mix(vQuadPoint.x, vQuadPoint.y, _Vertical);
    return Texel(uv) * tint * float(along < _Fill || _Fill >= 1.0);
}
