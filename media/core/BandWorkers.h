#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Threads that share out the bands of one picture: the caller does the first band and waits for the others. The
// threads start with the first run and stay until the object goes. For one caller at a time.
class CBandWorkers {
public:
    explicit CBandWorkers(int bands);
    ~CBandWorkers();

    CBandWorkers(const CBandWorkers&) = delete;
    CBandWorkers& operator=(const CBandWorkers&) = delete;

    int GetBands() const { return m_bands; }
    // Calls work(band) once for each band from 0 to GetBands() - 1, and returns when every call has.
    void Run(const std::function<void(int band)>& work);

private:
    void Serve(std::stop_token stop, int band);

    const int m_bands;
    std::mutex m_lock;
    std::condition_variable_any m_wake;
    std::condition_variable m_done;
    const std::function<void(int)>* m_work = nullptr;
    uint64_t m_round = 0;
    int m_pending = 0;
    // Last, so that the threads stop before what they use goes.
    std::vector<std::jthread> m_threads;
};
