#include "graphics/compositor/producers/GRFXProducerPool.h"

#include "graphics/compositor/producers/GRFXLiveProducer.h"
#include "media/input/XLiveSource.h"

void CGRFXProducerPool::Add(const std::shared_ptr<CGRFXFrameProducer>& producer) {
    const std::lock_guard lock(m_lock);
    std::erase_if(m_producers, [](const auto& known) { return known.expired(); });
    m_producers.push_back(producer);
}

std::shared_ptr<CGRFXClipProducer> CGRFXClipProducerPool::CreateProducer(const QString& path,
                                                                         const ClipPlayRange& range) {
    const auto producer = std::make_shared<CGRFXClipProducer>(m_output, range);
    if (!producer->Open(path))
        return nullptr;
    Add(producer);
    return producer;
}

std::shared_ptr<CGRFXFrameProducer> CGRFXLiveProducerPool::AcquireInput(int input) {
    if (input < 0 || input >= kInputs)
        return nullptr;
    const std::lock_guard lock(m_inputLock);
    if (auto shared = m_inputs[input].lock())
        return shared;
    auto source = std::make_unique<CXLiveSource>();
    source->SetInputNumber(input);
    const auto producer = std::make_shared<CGRFXLiveProducer>(m_output, std::move(source));
    if (!producer->Open())
        return nullptr;
    m_inputs[input] = producer;
    Add(producer);
    return producer;
}

void CGRFXProducerPool::AdvanceAll(RefTime time, VD3D_ConvertEngine& engine, std::chrono::milliseconds wait) {
    std::unique_lock lock(m_lock);
    const auto producers = m_producers;
    lock.unlock();
    for (const auto& known : producers) {
        if (const auto producer = known.lock())
            producer->Advance(time, engine, wait);
    }
}
