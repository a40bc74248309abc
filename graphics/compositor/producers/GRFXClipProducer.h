#pragma once

#include "graphics/compositor/producers/GRFXFrameProducer.h"

class CXFileSource;

// What of a file is played.
struct ClipPlayRange {
    RefTime start = 0;
    RefTime end = 0; // 0: the end of the file
    bool loop = false;
    RefTime loopStart = 0;
};

// The frames of a video file. Without a loop the last picture stays.
class CGRFXClipProducer : public CGRFXFrameProducer {
public:
    CGRFXClipProducer(const ProducerOutput& output, const ClipPlayRange& range);
    ~CGRFXClipProducer() override;

    // Once. False for a file without pictures.
    bool Open(const QString& path);

    // Any thread. Ends the loop and plays on to the new end; unless `keep`, it jumps to the old end first.
    void SetEndPosition(RefTime end, bool keep);
    // The picture's position in the file, 0 to 1.
    double GetProgress() const;

private:
    bool ReadFrame() override;
    void OnStopRequested() override;
    void Seek(RefTime time);

    const std::unique_ptr<CXFileSource> m_source; // once open, only the producer's thread reads and seeks it
    RefTime m_duration = 0;

    std::mutex m_rangeLock;
    ClipPlayRange m_range;
    std::optional<RefTime> m_pendingSeek;
};
