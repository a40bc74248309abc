#pragma once

#include "media/core/MediaTypes.h"

#include <QString>
#include <array>
#include <span>
#include <vector>

struct DtmfDetection {
    QString keys;
    // Counted from 0.
    int channel = 0;
};

// Finds strings of cue tones in sound. Tones and gaps may be as short as 40 ms; a string is over after a quarter of a
// second without a tone. For one thread.
class CDtmfDetector {
public:
    // Listens to the mask's channels in a block of the engine's format, and returns the strings that ended in it. One
    // that sounds on several channels is reported once.
    std::vector<DtmfDetection> Process(std::span<const int16_t> block, uint32_t channelMask);

private:
    struct Channel {
        // The samples that have not been judged yet.
        std::vector<float> window;
        // The key of the last windows, or 0 for none, and how many in a row had it.
        char candidate = 0;
        int run = 0;
        // The key that is down.
        char held = 0;
        int quietWindows = 0;
        QString keys;

        // Returns the string that this window ends, if any.
        QString Step(char key);
    };

    bool IsEcho(const DtmfDetection& detection);

    std::array<Channel, kAudioChannels> m_channels;
    int64_t m_samples = 0;
    DtmfDetection m_last;
    int64_t m_lastSample = 0;
};
