#include "common/kit/AudMapper.h"
#include "common/kit/XEventTrimmer.h"
#include "common/kit/XMTrimmer.h"
#include "tests/gallery/Gallery.h"

namespace {

class CTrimmersPage : public CWDlgClass {
protected:
    void OnInitDialog() override {
        m_slider.CreateAt(Style::VisibleChild, 8, 8, 500, 24, this, kIdNone);
        m_slider.SetWindowText("00:00:12.05");
        m_segments.CreateAt(Style::VisibleChild | TrimmerStyle::EditSegments, 8, 40, 500, 24, this, kIdNone);
        m_timeline.CreateAt(Style::VisibleChild | TrimmerStyle::EditSegments, 8, 72, 500, 30, this, kIdNone);
        m_vertical.CreateAt(Style::VisibleChild | TrimmerStyle::Vertical, 520, 8, 24, 160, this, kIdNone);
        for (CXTrimmer* bar : std::initializer_list<CXTrimmer*>{&m_slider, &m_segments, &m_timeline, &m_vertical}) {
            bar->SetTrackDelay(0);
            bar->SetRange(0, 1000);
            bar->SetPosition(250);
            if (bar->m_flags & TrimmerStyle::EditSegments) {
                bar->SelectSegment(bar->AddSegmentRange(100, 400));
                bar->AddSegmentRange(600, 900);
            }
        }

        m_inOut.Create(this, kIdNone, CRect::FromSize(8, 116, 500, 52));
        m_inOut.SetRange(2000, 300, 1500);
        m_inOut.SetPosition(700);
        m_inOut.SetActiveMarker(CXMTrimmer::Marker::Out);

        m_mapper.CreateAt(Style::VisibleChild, 556, 8, 150, 300, this, kIdNone);
        m_mapper.SetChannels(16, 16, std::array{1, 0, 2, 2, -1, 9});
    }

private:
    CXTrimmer m_slider;
    CXTrimmer m_segments;
    CXTrimmer m_vertical;
    CXEventTrimmer m_timeline;
    CXMTrimmer m_inOut;
    CMAudMapper m_mapper;
};

const GalleryPage<CTrimmersPage> g_page("Trimmers");

} // namespace
