#version 330 core
// Turns two premultiplied pixels into one texel of each target, as the bytes U, Y0, V, Y1: the fill, which is
// premultiplied too, and the key, which is each sample's opacity. The targets hold the rows of the picture.
uniform sampler2D Tex0;
uniform mat4 g_mColor; // RGBA to (Y, Cb, Cr, alpha)
layout(location = 0) out vec4 fill;
layout(location = 1) out vec4 key;

void main() {
    ivec2 at = ivec2(2 * int(gl_FragCoord.x), int(gl_FragCoord.y));
    vec4 p0 = g_mColor * texelFetch(Tex0, at, 0);
    vec4 p1 = g_mColor * texelFetch(Tex0, at + ivec2(1, 0), 0);
    vec4 both = 0.5 * (p0 + p1);
    fill = vec4(both.z, p0.x, both.y, p1.x);
    key = vec4(both.w, p0.w, both.w, p1.w);
}
