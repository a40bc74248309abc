#pragma once

#include "graphics/compositor/producers/GRFXProducerPool.h"
#include "graphics/compositor/render/GRFXCard.h"

// What an engine provides to the items of its layers. It lives as long as the engine or any of those layers.
struct PlaneServices {
    // `stretched`: the display has another size than the frame, so that every picture is scaled on its way there.
    PlaneServices(const ProducerOutput& output, bool stretched)
        : stretchesDisplay(stretched), interlaced(output.interlaced), liveInputs(WithCard(output)),
          clips(WithCard(output)) {}

    // Opened when the graphics first need it.
    const GRFXCardPtr card = std::make_shared<CGRFXCard>();
    const bool stretchesDisplay;
    // Each field of a frame is then composed on its own.
    const bool interlaced;
    CGRFXLiveProducerPool liveInputs;
    CGRFXClipProducerPool clips;

private:
    ProducerOutput WithCard(ProducerOutput output) const {
        output.card = card;
        return output;
    }
};
