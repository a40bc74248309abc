#pragma once

#include "common/kit/XTrimSegList.h"
#include "platform/system/Clock.h"
#include "platform/window/Wnd.h"

namespace TrimmerStyle {
constexpr uint32_t Vertical = 0x01;     // the range starts at the bottom
constexpr uint32_t EditSegments = 0x02; // the edges of the selected segment can be dragged
} // namespace TrimmerStyle

// The user has moved something.
struct TrimmerNotify : NotifyHeader {
    enum Code { kPositionMoved = 256, kInMoved = 513, kOutMoved = 514 };

    int64_t value = 0;
    CXTrimmerSegment* segment = nullptr; // whose edge moved; valid until the list changes
};

// A bar that shows a range, a position in it and any number of segments, all in its owner's unit. Without segments it
// is the kit's slider. The window text is drawn in the track, on the side away from the marker.
class CXTrimmer : public CWnd {
public:
    // The frame timing of what the bar shows, kept for the owner; the bar itself does not count in frames. Times in
    // 100 ns; all 0 until the owner sets them.
    struct FrameTiming {
        int64_t unitDuration = 0; // 10,000,000 / the rate's numerator: a frame lasts this times the denominator
        int64_t rateDenominator = 0;
        int64_t frameDuration = 0;

        // For a valid frame rate.
        static FrameTiming Of(int64_t rateNumerator, int64_t rateDenominator) {
            return {kRefTimePerSecond / rateNumerator, rateDenominator,
                    rateDenominator * kRefTimePerSecond / rateNumerator};
        }
    };

    bool Create(CWnd* parent, int id, const CRect& rect = {0, 0, 1, 1});
    bool CreateFromItem(int id, CWnd* parent);
    // `style` may hold TrimmerStyle bits.
    bool CreateAt(uint32_t style, int x, int y, int width, int height, CWnd* parent, int id);
    QString GetClassName() const override { return "CXTrimmer"; }
    void SetWindowText(const QString& text) override;

    void SetRange(int64_t start, int64_t end);
    int64_t GetRangeStart() const { return m_start; }
    int64_t GetRangeEnd() const { return m_end; }
    // Brought into the range. Sends no notification.
    void SetPosition(int64_t position);
    int64_t GetPosition() const { return m_position; }
    // A drag takes effect once the mouse has rested this long; at once below 1. At first 200.
    void SetTrackDelay(int milliseconds);
    // A locked bar ignores the mouse.
    void SetLocked(bool locked);
    bool IsDragging() const { return m_drag != Drag::None; }

    int AddSegment(const CXTrimmerSegment& segment);
    int AddSegmentRange(int64_t in, int64_t out) { return AddSegment({0, in, out}); }
    void InsertSegment(int index, const CXTrimmerSegment& segment);
    std::optional<CXTrimmerSegment> GetSegment(int index) const;
    bool SetSegment(int index, const CXTrimmerSegment& segment);
    void RemoveAllSegments();
    int GetSegmentCount() const { return m_segments->GetCount(); }
    // The first segment that holds the position, both ends included; -1 or nothing for none.
    int FindSegmentAt(int64_t position) const;
    std::optional<CXTrimmerSegment> GetSegmentAt(int64_t position) const { return GetSegment(FindSegmentAt(position)); }

    // -1 for none.
    void SelectSegment(int index);
    int GetSelectedIndex() const { return m_selected; }
    std::optional<CXTrimmerSegment> GetSelectedSegment() const { return GetSegment(m_selected); }

    // Takes the segments over.
    void SetSegmentList(CXTrimSegList list);
    // Shows and edits a list that stays the caller's and outlives the window. Invalidate after changing it directly.
    void AttachSegmentList(CXTrimSegList& list);

    ColorRef m_backColor = 0x6C6C6C;
    ColorRef m_frameColor = 0xC0C0C0;
    ColorRef m_markerColor = 0xFFFFFF;
    ColorRef m_trackColor = 0x909090;
    uint32_t m_flags = 0; // TrimmerStyle bits; when still 0, taken from the style at creation
    FrameTiming m_frameTiming;

protected:
    // Worked out whenever it is needed, so it can never be out of date.
    struct SegmentLayout {
        CRect body;
        CRect inHandle;
        CRect outHandle;
    };

    virtual void DrawBackground(CDC& dc, const CRect& track);
    virtual void DrawMarker(CDC& dc, const CRect& marker);
    virtual void DrawSegment(CDC& dc, const SegmentLayout& layout, bool selected);
    virtual void DrawSegmentHandles(CDC& dc, const SegmentLayout& layout);
    virtual void OnPositionChanged() {}
    virtual CRect GetTrackRect() const;
    virtual CRect GetMarkerRect() const;
    virtual SegmentLayout LayoutSegment(const CXTrimmerSegment& segment) const;

    void OnDestroy() override { CancelDrag(); }
    void OnPaint(CDC& dc) override;
    void OnLButtonDown(uint32_t keys, CPoint point) override;
    void OnMouseMove(uint32_t keys, CPoint point) override;
    void OnLButtonUp(uint32_t keys, CPoint point) override;
    void OnCaptureLost() override { m_drag = Drag::None; }
    void OnTimer(int id) override;

private:
    enum class Drag { None, Position, InEdge, OutEdge };

    struct Move {
        Drag what = Drag::None;
        int64_t position = 0;
    };

    bool IsVertical() const { return m_flags & TrimmerStyle::Vertical; }
    int GetTrackLength() const;
    int64_t ClampToRange(int64_t position) const;
    int PositionToOffset(int64_t position) const;
    int64_t PointToPosition(CPoint point) const;
    Drag HitHandle(CPoint point) const;
    Cursor GetCursorAt(CPoint point) const;
    void DrawCaption(CDC& dc) const;

    void BeginDrag(Drag what);
    void DragTo(CPoint point);
    void EndDrag();
    void CancelDrag();
    void CancelEdgeDrag();
    void ApplyPendingMove();
    void MoveEdge(Drag edge, int64_t position);
    void Notify(int code, int64_t value, CXTrimmerSegment* segment);

    int64_t m_start = 0;
    int64_t m_end = 0;
    int64_t m_position = 0;
    int m_trackDelay = 200;
    bool m_locked = false;

    CXTrimSegList m_ownSegments;
    CXTrimSegList* m_segments = &m_ownSegments;
    int m_selected = -1;
    bool m_outEdgeSelected = false;

    Drag m_drag = Drag::None;
    Move m_pending;
    int m_draggedSegment = -1;
    uint64_t m_draggedRevision = 0; // of the list, when the edge was taken
};
