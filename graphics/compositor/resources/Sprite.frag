#version 330 core
uniform sampler2D Tex0;
uniform vec4 g_PixMul;
uniform vec4 g_Area; // the visible left, top, right and bottom of the texture
in vec2 uv;
out vec4 color;

void main() {
    bool visible = all(greaterThanEqual(uv, g_Area.xy)) && all(lessThanEqual(uv, g_Area.zw));
    color = texture(Tex0, uv) * (visible ? g_PixMul : vec4(0.0));
}
