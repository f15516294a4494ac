// name: Unlit/GrayShader
// Takes the colour out of whatever is switched off or locked.

const vec3 kLuminance = vec3(0.299, 0.587, 0.114);

vec4 Shade(vec2 uv, vec4 tint) {
    vec4 color = Texel(uv) * tint;
    return vec4(vec3(dot(color.rgb, kLuminance)), color.a);
}
