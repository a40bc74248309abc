#version 330 core
// RGBA bytes, which were uploaded as if they were BGRA.
uniform sampler2D Tex0;
out vec4 color;

void main() {
    color = texelFetch(Tex0, ivec2(gl_FragCoord.xy), 0).bgra;
}
