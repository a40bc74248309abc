#pragma once

#include "graphics/compositor/producers/GRFXClipProducer.h"

// The frame producers of one engine's clip and live windows. The windows own them; the pool only advances those that
// are alive. Any thread may call.
class CGRFXProducerPool {
public:
    static constexpr int kLiveInputs = 64;

    explicit CGRFXProducerPool(const ProducerOutput& output) : m_output(output) {}

    // Null when the file cannot be played.
    std::shared_ptr<CGRFXClipProducer> CreateProducer(const QString& path, const ClipPlayRange& range);
    // All windows of an input share one producer. Null when there is no such input.
    std::shared_ptr<CGRFXFrameProducer> AcquireInput(int input);

    void SetDecoderWait(std::chrono::milliseconds wait) { m_decoderWait = wait; }
    void AdvanceAll(RefTime time, VD3D_ConvertEngine& engine);

private:
    void Add(const std::shared_ptr<CGRFXFrameProducer>& producer);

    const ProducerOutput m_output;
    std::atomic<std::chrono::milliseconds> m_decoderWait{std::chrono::milliseconds(2)};

    std::mutex m_inputLock; // held while an input is opened, which no frame must wait for
    std::array<std::weak_ptr<CGRFXFrameProducer>, kLiveInputs> m_inputs;

    std::mutex m_lock;
    std::vector<std::weak_ptr<CGRFXFrameProducer>> m_producers;
};
