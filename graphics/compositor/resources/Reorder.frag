#version 330 core
// RGBA bytes, which were uploaded as if they were BGRA.
uniform sampler2D Tex0;
in vec2 uv;
out vec4 color;

void main() {
    color = texture(Tex0, uv).bgra;
}
