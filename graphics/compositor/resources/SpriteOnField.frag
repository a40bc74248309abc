#version 330 core
// Sprite.frag for a target that holds every other row of the frame. A row down on it is two rows down on the frame,
// so the smaller copy is chosen by what a row of the frame covers.
uniform sampler2D Tex0;
uniform vec4 g_PixMul;
uniform vec4 g_Area; // the visible left, top, right and bottom of the texture
in vec2 uv;
out vec4 color;

void main() {
    bool visible = all(greaterThanEqual(uv, g_Area.xy)) && all(lessThanEqual(uv, g_Area.zw));
    color = textureGrad(Tex0, uv, dFdx(uv), 0.5 * dFdy(uv)) * (visible ? g_PixMul : vec4(0.0));
}
