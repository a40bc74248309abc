#pragma once

#include "common/kit/StImage.h"
#include "media/core/XFrameScaler.h"
#include "media/source/XFileSource.h"

// Shows single frames of a file, fitted into the control. They are decoded on the window thread.
class CClipStill final : public CStImage {
public:
    CClipStill() { m_flip = false; }

    // False for a file without a picture.
    bool Open(const QString& path);
    RefTime GetFileDuration() const { return m_source.GetDuration(); }
    // Of the picture of the file opened last; only after Open succeeded.
    Ratio GetFrameRate() { return m_source.GetVideoStream()->GetVideoFormat().rate; }
    // The frame at that time of the file, but none of its last few.
    void ShowFrameAt(RefTime time);

private:
    void OnSize(int, int) override { DrawFrame(); }
    void DrawFrame();

    CXFileSource m_source;
    CXFrameScaler m_scaler;
    CXAVFrame m_frame;
};
