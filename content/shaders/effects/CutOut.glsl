// name: Effects/CutOut
// Leaves a soft-edged round hole in a picture.

// Its centre and its two radii, as shares of the quad. Without radii there is no hole.
uniform vec4 _Hole;

vec4 Shade(vec2 uv, vec4 tint) {
    float kept = _Hole.z > 0.0 ? smoothstep(0.9, 1.0, length((vQuadPoint - _Hole.xy) / _Hole.zw)) : 1.0;
    return Texel(uv) * tint * kept;
}
