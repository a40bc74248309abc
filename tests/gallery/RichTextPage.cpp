#include "common/kit/MkButton.h"
#include "common/kit/richtext/HtmlDrawer.h"
#include "common/kit/richtext/ToolTip.h"
#include "tests/gallery/Gallery.h"

namespace {

constexpr char kSample[] =
    "<h1>Rich text</h1>\n<b>bold</b> <i>italic</i> <u>under</u> <s>struck</s> <font style=o>over</font> "
    "x<sup>2</sup> H<sub>2</sub>O <big>big</big> <code>code</code> <pre>pre</pre> <a msg=go>link</a> &copy; &lt;\n"
    "<hr color=red size=2>\n<center><h2>Centred</h2></center>\n<right>Right</right>\nTab\tstop\n"
    "<icon idres=common/kit/information.svg> <icon idres=common/kit/information.svg style=s> "
    "<icon idres=common/kit/information.svg style=g> <bmp idres=common/kit/information.svg width=50% height=50%>"
    "<table border=2 bordercolorlight=silver bordercolordark=navy cellspacing=2 cellpadding=4>"
    "<tr bgcolor=gold><td colspan=2 rowspan=2 align=center valign=middle>Two by two</td><td>One</td></tr>"
    "<tr><td bgcolor=white bgendcolor=skyblue bgeffect=hgradient>Gradient</td></tr>"
    "<tr><td width=60>Fixed</td><td borderstyle=dotted>Dotted</td>"
    "<td><table borderstyle=double><tr><td border=0>Nested</td></tr></table></td></tr></table>";

class CRichTextPage : public CWDlgClass {
public:
    bool PreTranslateMessage(const InputMessage& message) override {
        m_tip.RelayEvent(message);
        return CWDlgClass::PreTranslateMessage(message);
    }

protected:
    void OnInitDialog() override {
        m_tip.Create(this, true);
        m_tip.SetEffectBk(FillKind::Vertical);
        m_tip.SetColorBk(0xFFFFFF, 0xA0E0FF);
        m_tip.SetBehaviour(TipBehaviour::StayInTool | TipBehaviour::StayUnderMouse);
        m_tip.AddTool(CreateMkButton("Rest the mouse here", Style::VisibleChild, 8, 480, 160, 24, this, kIdNone),
                      "<h4>A balloon</h4>\nwith a <a msg=go>link</a> and a shadow");
        m_textSize = m_drawer.PrepareText(kSample);
    }

    void OnPaint(CDC& dc) override {
        const CRect rect = CRect::FromSize({16, 16}, m_textSize);
        dc.FillSolidRect(rect.Inflated(8, 8), 0xFFFFFF);
        m_drawer.DrawText(dc, rect);
    }

private:
    CMToolTip m_tip;
    CMHtmlDrawer m_drawer;
    CSize m_textSize;
};

const GalleryPage<CRichTextPage> g_page("Rich text");

} // namespace
