#pragma once

#include "graphics/compositor/producers/GRFXClipProducer.h"

// Frame producers of one engine. The windows own them; the pool only advances those that are alive. Any thread may
// call.
class CGRFXProducerPool {
public:
    explicit CGRFXProducerPool(const ProducerOutput& output) : m_output(output) {}

    // Waits no longer than `wait` for each.
    void AdvanceAll(RefTime time, VD3D_ConvertEngine& engine, std::chrono::milliseconds wait);

protected:
    void Add(const std::shared_ptr<CGRFXFrameProducer>& producer);

    const ProducerOutput m_output;

private:
    std::mutex m_lock;
    std::vector<std::weak_ptr<CGRFXFrameProducer>> m_producers;
};

class CGRFXClipProducerPool : public CGRFXProducerPool {
public:
    using CGRFXProducerPool::CGRFXProducerPool;

    // Null when the file cannot be played.
    std::shared_ptr<CGRFXClipProducer> CreateProducer(const QString& path, const ClipPlayRange& range);
};

class CGRFXLiveProducerPool : public CGRFXProducerPool {
public:
    static constexpr int kInputs = 64;

    using CGRFXProducerPool::CGRFXProducerPool;

    // All windows of an input share one producer. Null when there is no such input.
    std::shared_ptr<CGRFXFrameProducer> AcquireInput(int input);

private:
    std::mutex m_inputLock; // held while an input is opened, which no frame must wait for
    std::array<std::weak_ptr<CGRFXFrameProducer>, kInputs> m_inputs;
};
