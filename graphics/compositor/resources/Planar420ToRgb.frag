#version 330 core
// One byte a texel: the luma rows, then half as many rows with U in their left half and V from their middle.
uniform sampler2D Tex0;
uniform mat4 g_mColor;    // (Y, Cb, Cr, 1) to RGBA
uniform vec4 g_PixSizeRT; // 1 / width, 1 / height, width, height
out vec4 color;

float byteAt(ivec2 at) {
    return texelFetch(Tex0, at, 0).r;
}

void main() {
    ivec2 size = ivec2(g_PixSizeRT.zw);
    int pitch = textureSize(Tex0, 0).x;
    // An odd last column or row repeats the one before it.
    ivec2 at = min(ivec2(gl_FragCoord.xy), (size & ~1) - 1);
    ivec2 chroma = (at >> 1) + ivec2(0, size.y);
    color = g_mColor * vec4(byteAt(at), byteAt(chroma), byteAt(chroma + ivec2(pitch >> 1, 0)), 1.0);
}
