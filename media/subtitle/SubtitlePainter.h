#pragma once

#include "media/core/XAVFrame.h"
#include "media/subtitle/SubtitleStyle.h"

// Draws subtitles in the plain style at the bottom centre of pictures in an OutputMode's pixel format. A text is
// rendered once and then only blended. For one thread.
class CSubtitlePainter {
public:
    // A copy of the picture with the text on it.
    CXAVFrame Paint(const CXAVFrame& picture, const QString& text, const CSubtitleStyle& style);

private:
    // Everything that the band depends on.
    struct Subject {
        QString text;
        CSubtitleStyle style;
        int width = 0;
        int height = 0;
        AVPixelFormat format = AV_PIX_FMT_NONE;
        Ratio sampleAspect;

        bool operator==(const Subject&) const = default;
    };

    void DrawBand();
    void ConvertBand(AVColorSpace matrix);
    void Blend(CXAVFrame& target) const;

    Subject m_subject;
    // The rows that hold the text, from m_top on: as premultiplied BGRA, and over black in the picture's format.
    CXAVFrame m_band;
    CXAVFrame m_converted;
    int m_top = 0;
    CXFramePool m_pool;
};
