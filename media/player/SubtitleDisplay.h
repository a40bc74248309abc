#pragma once

#include "media/subtitle/SubtitlePainter.h"

#include <functional>
#include <mutex>

// In the CG style, the program is to put the text into the template's object tagged kSubtitleTag, or to take the
// template off the air when the text is empty. `frameTime` is the time that the frame converter is given next.
using SubtitleCallback = std::function<void(const QString& text, const QString& templateFile, RefTime frameTime)>;

// Brings the current subtitle on air in the style that is set.
class CSubtitleDisplay {
public:
    // Any thread.
    void SetStyle(const CSubtitleStyle& style);
    void SetCallback(SubtitleCallback callback);

    // For every frame, on the player's thread: the picture with the plain subtitle, if there is one.
    CXAVFrame Show(const CXAVFrame& picture, const QString& text, RefTime frameTime);

private:
    std::mutex m_mutex;
    CSubtitleStyle m_style;
    SubtitleCallback m_callback;

    CSubtitlePainter m_painter;
    // What the program was told last.
    QString m_handedText;
    QString m_handedTemplate;
};
