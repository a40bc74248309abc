#pragma once

#include "media/source/MediaInfo.h"
#include "media/source/XMediaSource.h"

// Where one of a file's audio streams goes among the engine's channels.
struct AudioRoute {
    // Counts the file's audio streams from 0.
    int stream = 0;
    int firstChannel = 0;
    int channels = 0;
    // The stream is mixed to two channels; a mono one is heard on both.
    bool toStereo = false;

    bool operator==(const AudioRoute&) const = default;
};

// Applies the options' stream choice, language lists and downmix switch. A number that the file does not have counts
// as the automatic choice.
std::vector<AudioRoute> SelectAudioStreams(std::span<const ClipAudioInfo> streams, const SourceOpenOptions& options);
