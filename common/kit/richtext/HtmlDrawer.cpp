#include "common/kit/richtext/HtmlDrawer.h"

#include "common/kit/richtext/HtmlColors.h"
#include "common/kit/richtext/HtmlPass.h"
#include "platform/window/Application.h"

namespace {

constexpr char kDefaultSheet[] = "body {font-size: 10pt; color:black; font-family:Tahoma}\r\n"
                                 "p {font-size: 10pt; color:black; font-family:Tahoma; font-weight:bold}\r\n"
                                 "h1 {font-size: 14pt; color:black; font-family:Tahoma; font-weight:bold}\r\n"
                                 "h2 {font-size: 13pt; color:#ff9900; font-family:Tahoma; font-weight:bold}\r\n"
                                 "h3 {font-size: 12pt; color:#ff9900; font-family:Arial; font-weight:bold}\r\n"
                                 "h4 {font-size: 10pt; color:black; font-family:Tahoma; font-weight:bold}\r\n"
                                 "h5 {font-size: 9pt; color:#ff9900; font-family:Tahoma; font-weight:bold}\r\n"
                                 "h6 {font-size: 65%; color:#626262; font-family:Tahoma; font-weight:normal}\r\n"
                                 "pre {font-size: 9pt; font-family:\"Courier\"; background-color:#fbedbb}\r\n"
                                 "code {color:#990000; font-family:Arial}\r\n"
                                 "a:link {text-decoration:none; color:blue}\r\n"
                                 "a:hover {text-decoration:underline; color:blue}\r\n"
                                 "sub {font-size:65%; vertical-align:bottom}\r\n"
                                 "sup {font-size:65%; vertical-align:top}\r\n"
                                 "big {font-size:125%}\r\n"
                                 "small {font-size:75%}\r\n"
                                 ".cpp-comment {color:green; font-style:italic}\r\n";

} // namespace

CSize CMHtmlDrawer::PrepareText(const QString& markup) {
    m_document = {.content = ParseContent(ScanMarkup(markup, m_lineFeedMode))};
    if (IsEmpty())
        return {};
    const CSize size = CHtmlPass(*this, nullptr).Run({});
    if (size == CSize{})
        m_document = {};
    return {size.cx + 1, size.cy + 1};
}

void CMHtmlDrawer::DrawText(CDC& dc, const CRect& rect) {
    const CSavedDC saved(dc);
    m_document.hotAreas.clear();
    CHtmlPass(*this, &dc).Run(rect);
}

void CMHtmlDrawer::DrawHtml(CDC& dc, const QString& markup, CPoint position) {
    DrawText(dc, CRect::FromSize(position, PrepareText(markup)));
}

const CMHtmlHotArea* CMHtmlDrawer::FindHotArea(CPoint point) const {
    for (const CMHtmlHotArea& area : m_document.hotAreas)
        if (area.rect.Deflated(0, 0, -1, -1).Contains(point))
            return &area;
    return nullptr;
}

void CMHtmlDrawer::OnClick(CPoint point) const {
    const CMHtmlHotArea* area = FindHotArea(point);
    if (!area || area->link.isEmpty())
        return;
    const QString link = area->link; // the receiver may prepare another text
    if (area->kind == HtmlLinkKind::Address)
        OpenWithDesktop(link);
    else
        m_linkTarget.Send(reinterpret_cast<intptr_t>(&link));
}

bool CMHtmlDrawer::OnSetCursor(CPoint point) {
    const CMHtmlHotArea* area = FindHotArea(point);
    const bool leadsSomewhere = area && !area->link.isEmpty();
    if (leadsSomewhere)
        SetCursor(Cursor::Hand);
    if (const int hot = area ? area->linkIndex : kNoLink; std::exchange(m_hotLink, hot) != hot)
        m_hoverTarget.Send(hot);
    return leadsSomewhere;
}

bool CMHtmlDrawer::OnTimer() {
    bool changed = false;
    for (CMHtmlAnimation& animation : m_document.animations) {
        if (animation.frameCount == 0 || ++animation.ticks < animation.ticksPerFrame)
            continue;
        animation.ticks = 0;
        animation.frame = (animation.frame + 1) % animation.frameCount;
        changed = true;
    }
    return changed;
}

void CMHtmlDrawer::Target::Send(intptr_t wParam) const {
    if (window && message != 0)
        window->SendMessage(message, wParam, lParam);
}

void CMHtmlDrawer::SetCssStyles(const std::optional<QString>& sheet) {
    m_sheet = sheet.value_or(kDefaultSheet);
    m_rules.clear();
    for (const auto& [selector, declarations] : ScanStyleSheet(m_sheet))
        AddCssStyle(selector, declarations);
}

void CMHtmlDrawer::AddCssStyle(const QString& selector, const QString& declarations) {
    m_rules[selector.toLower()] = ScanDeclarations(declarations);
}

int CMHtmlDrawer::AddImage(const CBitmap& image) {
    const auto known = std::ranges::find_if(m_images, [&image](const CBitmap& other) {
        return other.GetSize() == image.GetSize() && std::ranges::equal(other.GetPixels(), image.GetPixels());
    });
    const int handle = static_cast<int>(known - m_images.begin()) + 1;
    if (known == m_images.end())
        m_images.push_back(image);
    return handle;
}

ColorRef CMHtmlDrawer::GetColorByName(const QString& name, ColorRef otherwise) const {
    return m_enabled ? FindHtmlColor(name).value_or(otherwise) : m_disabledColor;
}
