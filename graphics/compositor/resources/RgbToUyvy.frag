#version 330 core
// Turns two premultiplied pixels into one texel of each target, as the bytes U, Y0, V, Y1: the fill, which is
// premultiplied too, and the key, which is each sample's opacity. An interlaced frame's rows are in its two fields,
// each holding every other row: Tex0 the even rows, or the odd ones for field order 1, and Tex1 the rest.
uniform sampler2D Tex0;
uniform sampler2D Tex1;
uniform mat4 g_mColor; // RGBA to (Y, Cb, Cr, alpha)
uniform int g_FOrder;
uniform int g_Fields; // 1 or 2
layout(location = 0) out vec4 fill;
layout(location = 1) out vec4 key;

vec4 pixelAt(ivec2 at) {
    ivec2 onField = ivec2(at.x, at.y / g_Fields);
    bool first = g_Fields == 1 || ((at.y + g_FOrder) & 1) == 0;
    return g_mColor * mix(texelFetch(Tex1, onField, 0), texelFetch(Tex0, onField, 0), bvec4(first));
}

void main() {
    ivec2 at = ivec2(2 * int(gl_FragCoord.x), int(gl_FragCoord.y));
    vec4 p0 = pixelAt(at);
    vec4 p1 = pixelAt(at + ivec2(1, 0));
    vec4 both = 0.5 * (p0 + p1);
    fill = vec4(both.z, p0.x, both.y, p1.x);
    key = vec4(both.w, p0.w, both.w, p1.w);
}
