#pragma once

#include "media/core/XFrameConverter.h"

class CGRFXEngine;

// The player's frame converter that puts a compositor's layers over every frame. The engine must be initialised with
// Initialize and outlive the converter's use.
class CGRFXFrameConverter : public CXFrameConverter {
public:
    // The mode is the player's. Uyvy takes the UYVY path: the picture comes out two frames later and the graphics one
    // frame later, so a page played with frame N's events first shows on picture N - 1. Bgra, the older blending, takes
    // memory frames and delays nothing.
    CGRFXFrameConverter(CGRFXEngine& engine, OutputMode mode) : m_engine(engine), m_mode(mode) {}

    // Where no graphics show, the output may share its pixels with an earlier picture.
    bool Convert(CXAVFrame& output, const CXAVFrame& picture, RefTime time) override;
    int GetLatencyFrames() const override;

private:
    CGRFXEngine& m_engine;
    const OutputMode m_mode;
};
