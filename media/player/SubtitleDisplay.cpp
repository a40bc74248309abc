#include "media/player/SubtitleDisplay.h"

void CSubtitleDisplay::SetStyle(const CSubtitleStyle& style) {
    const std::lock_guard lock(m_mutex);
    m_style = style;
}

void CSubtitleDisplay::SetCallback(SubtitleCallback callback) {
    const std::lock_guard lock(m_mutex);
    m_callback = std::move(callback);
}

CXAVFrame CSubtitleDisplay::Show(const CXAVFrame& picture, const QString& text, RefTime frameTime) {
    std::unique_lock lock(m_mutex);
    const CSubtitleStyle style = m_style;
    const SubtitleCallback callback = m_callback;
    lock.unlock();

    // Without a template, plain subtitles are better than none.
    const bool isCg = style.mode == SubtitleMode::Cg && callback && !style.targetFile.isEmpty();
    const QString handed = isCg ? text : QString();
    if (handed != m_handedText || (!handed.isEmpty() && style.targetFile != m_handedTemplate)) {
        m_handedText = handed;
        m_handedTemplate = style.targetFile;
        if (callback)
            callback(handed, style.targetFile, frameTime);
    }
    return isCg || text.isEmpty() ? picture : m_painter.Paint(picture, text, style);
}
