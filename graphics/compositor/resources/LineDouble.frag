#version 330 core
// Keeps the even rows, or the odd ones for field order 1, and repeats each in the row below.
uniform sampler2D Tex0;
uniform int g_FOrder;
out vec4 color;

void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    int row = max(at.y - ((at.y + g_FOrder) & 1), g_FOrder);
    color = texelFetch(Tex0, ivec2(at.x, row), 0);
}
