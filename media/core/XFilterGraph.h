#pragma once

#include "media/core/XBaseFilter.h"

// Starts and stops a set of connected filters by one clock. For one thread.
class CXFilterGraph {
public:
    explicit CXFilterGraph(std::shared_ptr<CXReferenceClock> clock = std::make_shared<CXMonotonicClock>());
    CXFilterGraph(const CXFilterGraph&) = delete;
    CXFilterGraph& operator=(const CXFilterGraph&) = delete;
    ~CXFilterGraph();

    // The graph holds the filter until RemoveAll.
    void AddFilter(std::shared_ptr<CXBaseFilter> filter);
    // The caller keeps the filter alive until RemoveAll or the graph's end.
    void AddFilter(CXBaseFilter& filter);

    // False, with everything stopped again, when a filter cannot start.
    bool Run();
    void Stop();
    // Stops, disconnects every pin and lets go of every filter.
    void RemoveAll();

private:
    const std::shared_ptr<CXReferenceClock> m_clock;
    std::vector<std::shared_ptr<CXBaseFilter>> m_filters;
    // The first so many filters are running.
    size_t m_running = 0;
};
