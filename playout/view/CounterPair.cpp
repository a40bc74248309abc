#include "playout/view/CounterPair.h"

#include "common/kit/WndLayout.h"
#include "media/core/VideoStandard.h"
#include "playout/app/MainIni.h"

CCounterPair::CCounterPair(CXDCounter::Mode upperMode, CXDCounter::Mode lowerMode) {
    m_upper.SetMode(upperMode);
    m_lower.SetMode(lowerMode);
    for (CXDCounter* counter : {&m_upper, &m_lower}) {
        counter->m_backColor = 0x202020;
        counter->m_panelTopColor = counter->m_panelBottomColor = 0x333333;
        counter->m_textColor = counter->m_barColor = 0xCCCCCC;
    }
    m_upper.m_margins.bottom = m_lower.m_margins.top = 2;
}

void CCounterPair::Create(CWnd* parent, int upperId, int lowerId) {
    m_upper.CreateUnsized(parent, upperId);
    m_lower.CreateUnsized(parent, lowerId);
}

void CCounterPair::Layout(CWndLayout& layout, int left, int top) const {
    layout.AddWnd(&m_upper, left, top, kWidth, kHeight / 2);
    layout.AddWnd(&m_lower, left, top + kHeight / 2, kWidth, kHeight / 2);
}

void CCounterPair::Show(PlayProgress playlist, PlayProgress item) {
    for (CXDCounter* counter : {&m_upper, &m_lower}) {
        const PlayProgress& shown = counter->ShowsBlock() ? playlist : item;
        counter->SetPosition(shown.position, shown.length);
    }
}

void CCounterPair::SetVideoStandard(int standardId) {
    if (const VideoStandard* standard = GetVideoStandard(standardId)) {
        m_upper.SetFrameRate(standard->rate.numerator, standard->rate.denominator);
        m_lower.SetFrameRate(standard->rate.numerator, standard->rate.denominator);
    }
}

void CCounterPair::LoadModes(const QString& section, const QString& prefix) {
    m_upper.SetMode(GetMainIniInt(section, prefix + ".A.Tip", m_upper.GetMode()));
    m_lower.SetMode(GetMainIniInt(section, prefix + ".B.Tip", m_lower.GetMode()));
}

void CCounterPair::SaveModes(const QString& section, const QString& prefix) const {
    WriteMainIniInt(section, prefix + ".A.Tip", m_upper.GetMode());
    WriteMainIniInt(section, prefix + ".B.Tip", m_lower.GetMode());
}
