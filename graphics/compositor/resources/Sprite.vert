#version 330 core
// Places an item's unit quad. The world matrix works in a clip space with y upwards, z from 0 to 1 and pixel centres
// at whole numbers; this is the one place where that becomes OpenGL's.
uniform mat4 g_mWorld;
uniform vec4 g_PixSizeRT; // 1 / width, 1 / height, width, height
uniform vec4 g_Window;    // the texture's left, top, right and bottom on the quad
uniform vec4 g_Rows;      // scale and offset of y onto a target that holds only some of the frame's rows
out vec2 uv;

void main() {
    vec2 corner = vec2(gl_VertexID >> 1, gl_VertexID & 1);
    vec4 position = g_mWorld * vec4(2.0 * corner.x - 1.0, 1.0 - 2.0 * corner.y, 0.0, 1.0);
    uv = mix(g_Window.xy, g_Window.zw, corner);
    vec2 onFrame = vec2(position.x, -position.y) + g_PixSizeRT.xy;
    gl_Position = vec4(onFrame.x, onFrame.y * g_Rows.x + g_Rows.y, 2.0 * position.z - 1.0, 1.0);
}
