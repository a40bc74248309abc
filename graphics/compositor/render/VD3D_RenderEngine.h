#pragma once

#include "graphics/compositor/render/Sprite.h"

// Draws sprites.
class VD3D_RenderEngine {
public:
    bool Create(const GpuDevicePtr& device, QString& error);

    // Prepares the next DrawQuad on a target of that size, with the device's lock held. False, with nothing set, when
    // the opacity or a crop value lies outside 0 to 1.
    bool Setup(const Sprite& sprite, CSize target);

private:
    GpuDevicePtr m_device;
    CGpuProgram m_program;
};

// As the shaders take a size: 1 / width, 1 / height, width, height.
GpuVector ToPixelSize(CSize size);
