#include "media/core/XFilterGraph.h"

#include <algorithm>

namespace {

// Outputs have only input pins and come first; players have only output pins and come last.
int StartRank(const std::shared_ptr<CXBaseFilter>& filter) {
    int rank = 0;
    for (int i = 0; i < filter->GetPinCount(); ++i)
        rank += filter->GetPin(i)->GetDirection() == PinDirection::Output ? 1 : -1;
    return rank;
}

} // namespace

CXFilterGraph::CXFilterGraph(std::shared_ptr<CXReferenceClock> clock) : m_clock(std::move(clock)) {}

CXFilterGraph::~CXFilterGraph() {
    RemoveAll();
}

void CXFilterGraph::AddFilter(std::shared_ptr<CXBaseFilter> filter) {
    if (filter && std::ranges::count(m_filters, filter) == 0)
        m_filters.push_back(std::move(filter));
}

void CXFilterGraph::AddFilter(CXBaseFilter& filter) {
    AddFilter(std::shared_ptr<CXBaseFilter>(&filter, [](CXBaseFilter*) {}));
}

bool CXFilterGraph::Run() {
    if (m_running == 0)
        std::ranges::stable_sort(m_filters, {}, StartRank);
    for (; m_running < m_filters.size(); ++m_running) {
        if (!m_filters[m_running]->OnGraphRun(*m_clock)) {
            Stop();
            return false;
        }
    }
    return true;
}

void CXFilterGraph::Stop() {
    while (m_running > 0)
        m_filters[--m_running]->OnGraphStop();
}

void CXFilterGraph::RemoveAll() {
    Stop();
    for (const auto& filter : m_filters) {
        for (int i = 0; i < filter->GetPinCount(); ++i)
            filter->GetPin(i)->Disconnect();
    }
    m_filters.clear();
}
