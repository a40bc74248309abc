#pragma once

#include "graphics/objects/GfxGeometry.h"
#include "platform/window/DC.h"
#include "platform/window/Input.h"

#include <span>

// The geometry of resizing and cropping. Frames and points are in window pixels.

// The edges that a handle moves: -1 is the left or top one, 1 the right or bottom one and 0 neither.
struct FrameHandle {
    int x = 0;
    int y = 0;

    bool IsCorner() const { return x != 0 && y != 0; }
    Cursor GetCursor() const;
    // Its square on a frame grown by `reach`.
    CRect GetSquare(const CRect& frame, int reach) const;
};

// Clockwise from the top right corner, which is the order of hit testing. Only the sides crop.
constexpr FrameHandle kFrameHandles[] = {{1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}};
constexpr FrameHandle kCropHandles[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
constexpr int kFrameHandleReach = 9;
constexpr int kCropHandleReach = 3;

// Black squares with a white edge.
void DrawHandleSquares(CDC& dc, std::span<const FrameHandle> handles, const CRect& frame, int reach);

// One drag of a handle. `modifiers` are Modifier bits.
class CHandleDrag {
public:
    CHandleDrag() = default;
    CHandleDrag(FrameHandle handle, const CRect& start) : m_handle(handle), m_start(start), m_tracked(start) {}

    FrameHandle GetHandle() const { return m_handle; }

    // A corner keeps the frame's proportions unless Alt is held.
    void Track(CPoint pointer, uint32_t modifiers);
    // Alt makes it square. Otherwise Ctrl snaps it to multiples of its size and Shift keeps its centre. The edges may
    // have crossed.
    CRect GetResult(uint32_t modifiers) const;

    // The factors across and down; nothing when the size is as it was.
    std::optional<std::pair<double, double>> GetScale(uint32_t modifiers) const;
    // The place opposite the handle.
    GfxPointF GetScaleOrigin(const GfxRectF& bounds) const;
    // The crop with the dragged side replaced; a tenth of the whole shape always stays visible.
    GfxCrop ApplyCrop(GfxCrop crop, const CRect& shape, uint32_t modifiers) const;

private:
    // Moves the handle's edges; of a side handle's other two, the right or bottom one.
    CRect WithSize(CRect frame, int width, int height) const;

    FrameHandle m_handle;
    CRect m_start;
    CRect m_tracked;
};
