#include "media/core/BandWorkers.h"

#include <algorithm>

CBandWorkers::CBandWorkers(int bands) : m_bands(std::max(bands, 1)) {}

CBandWorkers::~CBandWorkers() {
    for (std::jthread& thread : m_threads)
        thread.request_stop();
    m_wake.notify_all();
    m_threads.clear();
}

void CBandWorkers::Run(const std::function<void(int band)>& work) {
    if (m_threads.empty()) {
        for (int band = 1; band < m_bands; ++band)
            m_threads.emplace_back([this, band](std::stop_token stop) { Serve(stop, band); });
    }
    {
        const std::lock_guard hold(m_lock);
        m_work = &work;
        m_pending = m_bands - 1;
        ++m_round;
    }
    m_wake.notify_all();
    work(0);
    std::unique_lock hold(m_lock);
    m_done.wait(hold, [&] { return m_pending == 0; });
    m_work = nullptr;
}

void CBandWorkers::Serve(std::stop_token stop, int band) {
    uint64_t served = 0;
    std::unique_lock hold(m_lock);
    while (m_wake.wait(hold, stop, [&] { return m_round != served; })) {
        served = m_round;
        const std::function<void(int)>& work = *m_work;
        hold.unlock();
        work(band);
        hold.lock();
        if (--m_pending == 0)
            m_done.notify_one();
    }
}
