#pragma once

#include "graphics/compositor/render/Sprite.h"

// The rows of a frame that a target holds: every `step`th from `first` on. A field of an interlaced frame is every
// other row, so that it is drawn at half the cost; a whole frame is every row.
struct FieldRows {
    int first = 0;
    int step = 1;

    // The target's rows that hold the frame's rows of the area.
    CRect ToTarget(const CRect& frameArea) const;
    int CountIn(int frameHeight) const { return (frameHeight - first + step - 1) / step; }
};

// Draws sprites.
class VD3D_RenderEngine {
public:
    bool Create(const GpuDevicePtr& device, QString& error);
    // The programs that Create makes.
    static std::vector<GpuProgramFiles> GetProgramFiles();

    // Prepares the next DrawQuad on a target that holds those rows of a frame of that size, with the device's lock
    // held. Each pixel comes out as it would on a target of the whole frame. False, with nothing set, when the opacity
    // or a crop value lies outside 0 to 1.
    bool Setup(const Sprite& sprite, CSize frame, FieldRows rows = {});
    // The texture with that filter and the program that Setup takes for it on a target of every `rowStep`th row, with
    // no constant set: for a draw whose pixels do not matter.
    void SetupBare(CGpuTexture& texture, GpuFilter filter, int rowStep);

private:
    const CGpuProgram& GetProgram(GpuFilter filter, int rowStep) const;

    GpuDevicePtr m_device;
    CGpuProgram m_program;
    // For smaller copies on a field's rows, which the card would otherwise take for twice as small down.
    CGpuProgram m_fieldProgram;
};

// As the shaders take a size: 1 / width, 1 / height, width, height.
GpuVector ToPixelSize(CSize size);
