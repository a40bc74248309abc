#version 330 core
// One texel holds two pixels as the bytes U, Y0, V, Y1.
uniform sampler2D Tex0;
uniform mat4 g_mColor; // (Y, Cb, Cr, 1) to RGBA
out vec4 color;

void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    vec4 pair = texelFetch(Tex0, ivec2(min(at.x >> 1, textureSize(Tex0, 0).x - 1), at.y), 0);
    color = g_mColor * vec4((at.x & 1) == 0 ? pair.g : pair.a, pair.b, pair.r, 1.0);
}
