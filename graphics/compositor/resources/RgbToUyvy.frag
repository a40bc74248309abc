#version 330 core
// Turns two premultiplied pixels into one texel of each target, as the bytes U, Y0, V, Y1: the fill, which is
// premultiplied too, and the key, which is each sample's opacity.
uniform sampler2D Tex0;
uniform mat4 g_mColor;    // RGBA to (Y, Cb, Cr, alpha)
uniform vec4 g_PixSizeIn; // 1 / width, 1 / height, width, height
layout(location = 0) out vec4 fill;
layout(location = 1) out vec4 key;

void main() {
    vec2 first = vec2(2.0 * gl_FragCoord.x - 0.5, gl_FragCoord.y) * g_PixSizeIn.xy;
    vec4 p0 = g_mColor * texture(Tex0, first);
    vec4 p1 = g_mColor * texture(Tex0, first + vec2(g_PixSizeIn.x, 0.0));
    vec4 both = 0.5 * (p0 + p1);
    fill = vec4(both.z, p0.x, both.y, p1.x);
    key = vec4(both.w, p0.w, both.w, p1.w);
}
