#pragma once

#include "graphics/draw2d/GfxTypes.h"
#include "graphics/objects/KxaFile.h"

// The still picture by which an animation is shown where it does not play: in the editor and in a static text.
class CKxaStill {
public:
    // Shows the first frame. False, and closed, when the file cannot be read.
    bool Open(const QString& path);
    void Close() { *this = {}; }
    bool IsOpen() const { return !m_canvas.IsEmpty(); }
    int GetWidth() const { return m_canvas.width; }
    int GetHeight() const { return m_canvas.height; }

    // A frame that does not decode leaves the picture as it is.
    void ShowFrame(int index);
    // Unscaled, from the top-left corner of `area` and cut to its size.
    void Draw(GfxGraphics* graphics, const GfxRectF& area);

private:
    CKxaFile m_file;
    GfxPixels m_canvas;
    int m_frame = -1;
};
