#include "graphics/compositor/WorkerReleaser.h"

#include <vector>

namespace {

class CWorkerReleaser : public CWorkerThread {
public:
    CWorkerReleaser() : CWorkerThread("CG releaser") {}
    ~CWorkerReleaser() override {
        Stop();
        ReleaseWaiting();
    }

    void Release(std::unique_ptr<CWorkerThread> worker) {
        worker->RequestStop();
        {
            const std::lock_guard lock(m_mutex);
            m_waiting.push_back(std::move(worker));
        }
        Start();
        Wake();
    }

private:
    void Run() override {
        while (WaitForWake())
            ReleaseWaiting();
    }

    void ReleaseWaiting() {
        std::unique_lock lock(m_mutex);
        std::vector<std::unique_ptr<CWorkerThread>> waiting = std::exchange(m_waiting, {});
        lock.unlock();
        waiting.clear();
    }

    std::mutex m_mutex;
    std::vector<std::unique_ptr<CWorkerThread>> m_waiting;
};

} // namespace

void ReleaseWorker(std::unique_ptr<CWorkerThread> worker) {
    static CWorkerReleaser releaser;
    if (worker)
        releaser.Release(std::move(worker));
}
