#include "graphics/compositor/scroll/GRFXScrollStrip.h"

#include "graphics/objects/GfxGeometry.h"

CGRFXScrollStrip::Run* CGRFXScrollStrip::GetOpenRun() {
    return m_runs.empty() || m_runs.back().closed ? nullptr : &m_runs.back();
}

std::pair<int, int> CGRFXScrollStrip::GetExtent(const CRect& rect) const {
    return m_axis == ScrollAxis::Horizontal ? std::pair(rect.left, rect.right) : std::pair(rect.top, rect.bottom);
}

void CGRFXScrollStrip::BeginRun(bool loops) {
    if (!GetOpenRun())
        m_runs.push_back({.loops = loops});
}

void CGRFXScrollStrip::AddSurfaces(Surfaces surfaces) {
    if (Run* run = GetOpenRun()) {
        std::ranges::move(surfaces, std::back_inserter(run->surfaces));
        std::tie(run->start, run->end) = GetExtent(GetBox(run->surfaces));
    }
}

void CGRFXScrollStrip::EndRun(int gap) {
    if (Run* run = GetOpenRun()) {
        run->gap = gap;
        run->closed = true;
    }
}

int64_t CGRFXScrollStrip::GetLength() const {
    int64_t length = 0;
    for (const Run& run : m_runs)
        length += run.GetTotalLength();
    return length;
}

double CGRFXScrollStrip::CountPassed(const Run& run, double distance) const {
    int64_t count = 0;
    for (const auto& surface : run.surfaces) {
        const auto [start, end] = GetExtent(surface->GetRect());
        if ((m_reverse ? run.end - end : start - run.start) <= distance)
            count += surface->GetCount();
    }
    return static_cast<double>(count) * m_pixelsPerMs;
}

// A crawl that loops for weeks has many placements, so they are counted and not walked.
double CGRFXScrollStrip::CountPassedInAll(const Run& run, double distance) const {
    const auto length = static_cast<double>(run.GetLength());
    const double whole =
        length > 0 ? std::clamp(std::floor(distance / length), 0.0, static_cast<double>(run.placements - 1)) : 0;
    return whole * CountPassed(run, length) + CountPassed(run, distance - whole * length);
}

double CGRFXScrollStrip::SpendPauses(double step, int span) {
    double due = 0;
    double distance = m_position + step - span;
    for (const Run& run : m_runs) {
        due += CountPassedInAll(run, distance);
        distance -= static_cast<double>(run.GetTotalLength());
    }
    const double waited = std::clamp(due - m_consumedPause, 0.0, step);
    m_consumedPause += waited;
    return step - waited;
}

void CGRFXScrollStrip::DropPassedRuns(int span) {
    while (m_runs.size() > 1 && static_cast<double>(m_runs.front().GetTotalLength()) <= m_position - span) {
        const auto length = static_cast<double>(m_runs.front().GetTotalLength());
        m_position -= length;
        // Its pauses go with it, or they would be taken for those of the texts that follow.
        m_consumedPause = std::max(m_consumedPause - CountPassedInAll(m_runs.front(), length), 0.0);
        m_runs.pop_front();
    }
}

void CGRFXScrollStrip::RepeatLastRun(double target) {
    if (m_runs.empty())
        return;
    Run& last = m_runs.back();
    const double missing = target - static_cast<double>(GetLength());
    if (last.loops && last.closed && last.GetLength() > 0 && missing > 0)
        last.placements += TruncToInt(std::ceil(missing / static_cast<double>(last.GetLength())));
}

// `entered` is how far the head of a run's first placement has come since it entered the window.
template <class Action>
void CGRFXScrollStrip::ForEachShown(int64_t position, int span, Action action) const {
    int64_t entered = position;
    for (const Run& run : m_runs) {
        const int64_t length = run.GetLength();
        for (int64_t placement = std::max<int64_t>((entered - span) / std::max<int64_t>(length, 1), 0);
             length > 0 && placement < run.placements && placement * length < entered; ++placement) {
            const auto head = static_cast<int>(entered - placement * length);
            const int shift = m_reverse ? head - run.end : span - head - run.start;
            action(run, m_axis == ScrollAxis::Horizontal ? CPoint{shift, 0} : CPoint{0, shift});
        }
        entered -= run.GetTotalLength();
    }
}

void CGRFXScrollStrip::AdvanceAndDraw(const GfxPixelView& destination, double coordinate, int64_t time) {
    const int span = m_axis == ScrollAxis::Horizontal ? destination.width : destination.height;
    const double step = coordinate - std::exchange(m_lastCoordinate, coordinate);
    if (step < 0) {
        m_consumedPause = std::max(m_consumedPause + step, 0.0);
        m_position = std::min(m_position, coordinate);
    }
    const double advance = SpendPauses(step > 0 ? step : 0, span);
    DropPassedRuns(span);
    RepeatLastRun(m_position + advance);
    const double target = std::min(m_position + advance, static_cast<double>(GetLength() + 1));
    const CSize size{destination.width, destination.height};
    bool ready = true;
    ForEachShown(static_cast<int64_t>(target), span, [&](const Run& run, CPoint offset) {
        for (const auto& surface : run.surfaces)
            ready = surface->IsReadyFor(size, offset) && ready;
    });
    if (ready)
        m_position = target;

    m_written.Clear();
    ForEachShown(static_cast<int64_t>(m_position), span, [&](const Run& run, CPoint offset) {
        for (const auto& surface : run.surfaces)
            surface->DrawPlaced(destination, offset, time, m_written);
    });
    m_written.FillTheRest(destination, 0);
}

int64_t CGRFXScrollStrip::GetPixelCount() const {
    int64_t count = 0;
    for (const Run& run : m_runs) {
        for (const auto& surface : run.surfaces)
            count += surface->GetPixelCount();
    }
    return count;
}
