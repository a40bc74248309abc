#pragma once

#include "graphics/compositor/scroll/GRFXSurface.h"

#include <deque>

enum class ScrollAxis { Horizontal, Vertical };

// The surfaces of one text.
struct CGRFXSurfaceRun {
    Surfaces surfaces;
    int start = 0; // of the surfaces, along the axis
    int end = 0;
    int gap = 0;
    bool loops = false;
    bool closed = false;
    int64_t placements = 1; // more when it has been repeated behind itself

    int64_t GetLength() const { return int64_t{end} - start + gap; }
    int64_t GetTotalLength() const { return placements * GetLength(); }
};

// The drawn texts of a crawl or a roll, one behind the other, and how far they have scrolled. Distances are pixels
// along the way: at position 0 the first text is about to enter. Forwards it enters from the right or the bottom.
class CGRFXScrollStrip {
public:
    // The distance travelled grows by `pixelsPerMs` in each millisecond of scrolling, which turns the milliseconds of
    // a pause mark into the distance that it holds the scroll for.
    CGRFXScrollStrip(ScrollAxis axis, bool reverse, double pixelsPerMs)
        : m_axis(axis), m_reverse(reverse), m_pixelsPerMs(pixelsPerMs) {}

    // Opens a run for one text, unless one is open. The last run is repeated when it loops and has been ended.
    void BeginRun(bool loops);
    // Both do nothing without an open run. The gap follows the text.
    void AddSurfaces(Surfaces surfaces);
    void EndRun(int gap);

    // Scrolls on by what `coordinate`, the distance travelled in all, has grown, except while a pause mark holds the
    // scroll, the text has run out or what would come into view is still being drawn; then draws what is visible on
    // the destination, and clears the rest of it to transparent black. Where the window is full of text, as a crawl's
    // usually is, nothing is cleared.
    void AdvanceAndDraw(const GfxPixelView& destination, double coordinate, int64_t time);

    // Both shrink when a run that has left the window is dropped.
    int64_t GetLength() const;
    double GetPosition() const { return m_position; }
    // What the texts' surfaces hold.
    int64_t GetPixelCount() const;
    // The part of a pixel that the drawing leaves out.
    double GetFraction() const { return m_position - std::floor(m_position); }

private:
    using Run = CGRFXSurfaceRun;

    Run* GetOpenRun();
    std::pair<int, int> GetExtent(const CRect& rect) const;
    // The pauses of the marks that lie up to that far behind the run's head, in one placement and in all, as distances.
    double CountPassed(const Run& run, double distance) const;
    double CountPassedInAll(const Run& run, double distance) const;
    // What is left of the step after the pauses that are due.
    double SpendPauses(double step, int span);
    void DropPassedRuns(int span);
    void RepeatLastRun(double target);
    // Calls the action with the offset of each placement of each run that the window shows at the position.
    template <class Action>
    void ForEachShown(int64_t position, int span, Action action) const;

    const ScrollAxis m_axis;
    const bool m_reverse;
    const double m_pixelsPerMs;
    std::deque<Run> m_runs;
    CWrittenParts m_written; // of the last drawing
    double m_lastCoordinate = 0;
    double m_position = 0;
    double m_consumedPause = 0;
};
