#pragma once

#include "graphics/compositor/producers/GRFXProducerPool.h"
#include "platform/gpu/GpuDevice.h"

// What an engine provides to the items of its layers. It lives as long as the engine or any of those layers.
struct PlaneServices {
    explicit PlaneServices(const ProducerOutput& output) : liveInputs(WithCard(output)), clips(WithCard(output)) {}

    const GpuDevicePtr device = std::make_shared<CGpuDevice>();
    CGRFXLiveProducerPool liveInputs;
    CGRFXClipProducerPool clips;

private:
    ProducerOutput WithCard(ProducerOutput output) const {
        output.card = device;
        return output;
    }
};
