#version 330 core
uniform sampler2D Tex0;
in vec2 uv;
out vec4 color;

void main() {
    color = texture(Tex0, uv);
}
