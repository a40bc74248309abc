#version 330 core
// One byte a texel, two a sample: the luma rows, then as many rows with U in their left half and V from their middle.
uniform sampler2D Tex0;
uniform mat4 g_mColor;    // (Y, Cb, Cr, 1) to RGBA
uniform vec4 g_PixSizeRT; // 1 / width, 1 / height, width, height
out vec4 color;

float sampleAt(int x, int y) {
    return (texelFetch(Tex0, ivec2(x + 1, y), 0).r * 256.0 + texelFetch(Tex0, ivec2(x, y), 0).r) * 0.25;
}

void main() {
    ivec2 size = ivec2(g_PixSizeRT.zw);
    ivec2 at = ivec2(gl_FragCoord.xy);
    int u = min(at.x & ~1, (size.x & ~1) - 2);
    int v = u + (textureSize(Tex0, 0).x >> 1);
    color = g_mColor * vec4(sampleAt(2 * at.x, at.y), sampleAt(u, size.y + at.y), sampleAt(v, size.y + at.y), 1.0);
}
