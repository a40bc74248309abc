#include "media/player/FeedReleaser.h"

#include "platform/system/HeapPolicy.h"

#include <algorithm>
#include <iterator>

CFeedReleaser::CFeedReleaser() : CWorkerThread("Feed release") {
    SetPriority(ThreadPriority::Normal);
}

CFeedReleaser::~CFeedReleaser() {
    CFeedReleaser::Stop();
}

void CFeedReleaser::Release(std::vector<std::unique_ptr<CXEntryFeed>> feeds) {
    if (feeds.empty())
        return;
    const std::lock_guard lock(m_mutex);
    std::ranges::move(feeds, std::back_inserter(m_waiting));
    Wake();
}

void CFeedReleaser::Stop() {
    CWorkerThread::Stop();
    ReleaseWaiting();
}

void CFeedReleaser::Run() {
    while (WaitForWake())
        ReleaseWaiting();
}

void CFeedReleaser::ReleaseWaiting() {
    std::vector<std::unique_ptr<CXEntryFeed>> feeds;
    {
        const std::lock_guard lock(m_mutex);
        feeds.swap(m_waiting);
    }
    if (feeds.empty())
        return;
    feeds.clear();
    TrimHeaps();
}
