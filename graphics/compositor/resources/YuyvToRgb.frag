#version 330 core
// One texel holds two pixels as the bytes Y0, U, Y1, V.
uniform sampler2D Tex0;
uniform mat4 g_mColor; // (Y, Cb, Cr, 1) to RGBA
out vec4 color;

void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    vec4 pair = texelFetch(Tex0, ivec2(min(at.x >> 1, textureSize(Tex0, 0).x - 1), at.y), 0);
    color = g_mColor * vec4((at.x & 1) == 0 ? pair.b : pair.r, pair.g, pair.a, 1.0);
}
