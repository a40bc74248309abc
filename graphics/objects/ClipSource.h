#pragma once

#include "graphics/objects/GfxPixels.h"

#include <QString>
#include <memory>

class CXFileSource;
class CXFrameScaler;

// Grabs still frames from a clip. Times are in 100 ns units.
class CClipSource {
public:
    CClipSource();
    ~CClipSource();

    // False for a file that cannot be opened or has no video.
    bool Open(const QString& path);
    void Close();
    bool IsOpen() const { return m_source != nullptr; }

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetRateNumerator() const { return m_rateNumerator; }
    int GetRateDenominator() const { return m_rateDenominator; }
    int64_t GetDuration() const { return m_duration; }

    bool Seek(int64_t time);
    // The next frame at the clip's size; empty when there is none.
    GfxPixels GrabFrame();

private:
    std::unique_ptr<CXFileSource> m_source;
    std::unique_ptr<CXFrameScaler> m_scaler;
    int m_width = 0;
    int m_height = 0;
    int m_rateNumerator = 0;
    int m_rateDenominator = 0;
    int64_t m_duration = 0;
};
