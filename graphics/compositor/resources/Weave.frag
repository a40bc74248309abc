#version 330 core
// Even rows from Tex0 and odd rows from Tex1, or the other way round for field order 1.
uniform sampler2D Tex0;
uniform sampler2D Tex1;
uniform int g_FOrder;
in vec2 uv;
out vec4 color;

void main() {
    bool first = ((int(gl_FragCoord.y) + g_FOrder) & 1) == 0;
    color = mix(texture(Tex1, uv), texture(Tex0, uv), bvec4(first));
}
