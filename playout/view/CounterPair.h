#pragma once

#include "common/kit/XDCounter.h"

class CWndLayout;

// How far something has played, and how long it is. In milliseconds.
struct PlayProgress {
    int64_t position = 0;
    int64_t length = 0;
};

// Two counters, one above the other, each showing the item or the playlist as its mode says.
class CCounterPair {
public:
    static constexpr int kWidth = 220;
    static constexpr int kHeight = 144;

    CCounterPair(CXDCounter::Mode upperMode, CXDCounter::Mode lowerMode);

    void Create(CWnd* parent, int upperId, int lowerId);
    void Layout(CWndLayout& layout, int left, int top) const;

    void Show(PlayProgress playlist, PlayProgress item);
    // An unknown standard changes nothing.
    void SetVideoStandard(int standardId);

    // Under the keys "<prefix>.A.Tip" and "<prefix>.B.Tip".
    void LoadModes(const QString& section, const QString& prefix);
    void SaveModes(const QString& section, const QString& prefix) const;

    const CXDCounter& GetUpper() const { return m_upper; }
    const CXDCounter& GetLower() const { return m_lower; }

private:
    CXDCounter m_upper;
    CXDCounter m_lower;
};
