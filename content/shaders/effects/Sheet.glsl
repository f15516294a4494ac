// name: Effects/Sheet
// Shows one frame of a grid of frames, counted in reading order.

uniform float _SizeX;  // default: 1
uniform float _SizeY;  // default: 1
uniform float _Index;
uniform float _Additive;

vec4 Shade(vec2 uv, vec4 tint) {
    float row = floor((_Index + 0.5) / _SizeX);
    vec2 frame = vec2(_Index - row * _SizeX, _SizeY - 1.0 - row);
    vec4 color = Texel((frame + fract(uv)) / vec2(_SizeX, _SizeY)) * tint;
    return vec4(color.rgb, color.a * (1.0 - _Additive));
}
