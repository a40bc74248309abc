#pragma once

#include "media/core/XFrameConverter.h"

class CGRFXEngine;

// The player's frame converter that puts a compositor's layers over every frame. The engine must be initialised with
// Initialize and outlive the converter's use.
class CGRFXFrameConverter : public CXFrameConverter {
public:
    // The mode is the player's. Uyvy takes the UYVY path, Bgra, the older blending, memory frames; neither delays the
    // picture or the graphics.
    CGRFXFrameConverter(CGRFXEngine& engine, OutputMode mode) : m_engine(engine), m_mode(mode) {}

    // Where no graphics show, the output may share its pixels with an earlier picture.
    bool Convert(CXAVFrame& output, const CXAVFrame& picture, RefTime time, CXKeptAreas* kept) override;
    // The UYVY path keys the graphics into the areas that they cover. While none show, it passes each picture on as
    // it is, so that the player need not give up a picture that it could show again, such as its black.
    bool KeysInPlace() const override;

private:
    CGRFXEngine& m_engine;
    const OutputMode m_mode;
};
