#pragma once

#include "common/foundation/WorkerThread.h"

#include <functional>

// Draws frames on request, so that the thread that asks need not wait for the card.
class CGRFXRenderThread : public CWorkerThread {
public:
    using Render = std::function<void(int64_t time)>;

    explicit CGRFXRenderThread(Render render) : CWorkerThread("CG render"), m_render(std::move(render)) {}
    ~CGRFXRenderThread() override { Stop(); }

    // Replaces a request that has not been taken up yet. The time that was rendered last, at first 0, is ignored.
    void Request(int64_t time);

private:
    void Run() override;

    const Render m_render;
    std::atomic<int64_t> m_requested = 0;
};

// Draws frames by the clock, for a display that has no video to set the pace.
class CGRFXPlayThread : public CWorkerThread {
public:
    explicit CGRFXPlayThread(std::function<void()> render) : CWorkerThread("CG play"), m_render(std::move(render)) {}
    ~CGRFXPlayThread() override { Stop(); }

private:
    void Run() override;

    const std::function<void()> m_render;
};
