#include "designer/window/PageListView.h"

#include "common/kit/Drawing.h"
#include "designer/base/DesignerHelpers.h"
#include "designer/base/DesignerOptions.h"
#include "designer/base/DesignerTheme.h"

namespace {

constexpr int kRefreshTimer = 775;
constexpr int kRefreshMs = 1000;
constexpr int kRowHeight = 61;
constexpr CSize kThumbnail{77, 57};
constexpr uint32_t kThumbnailGround = 0xFF000000;
constexpr ColorRef kWhite = 0xFFFFFF;

void DrawPage(CDC& dc, const CRect& box, CDesignPage& page) {
    const GfxPixels& picture =
        page.GetThumbnail(g_World.width, g_World.height, kThumbnail.cx, kThumbnail.cy, kThumbnailGround);
    dc.DrawBitmap(box.left, box.top, ToBitmap(picture));

    const CSavedDC saved(dc);
    dc.SetFont(CFont::Small());
    dc.SetTextColor(kWhite);
    dc.SetBkColor(0);
    dc.DrawText((page.IsDirty() ? "*" : "") + page.Info().name + " ", box.Deflated(2, 0, 3, 3),
                TextFormat::SingleLine | TextFormat::Right | TextFormat::Bottom | TextFormat::NoPrefix |
                    TextFormat::WordEllipsis);
}

} // namespace

CPageListView::CPageListView(CPageLibrary& library) : m_library(library) {
    m_options |= kDragDrop;
    SetColor(ListColor::Back, g_PanelColors.back);
}

int CPageListView::GetItemHeight(int) {
    return kRowHeight;
}

bool CPageListView::OnCreate() {
    SetTimer(kRefreshTimer, kRefreshMs);
    return CxList::OnCreate();
}

void CPageListView::OnTimer(int id) {
    if (id == kRefreshTimer)
        UpdateThumbnails();
    else
        CxList::OnTimer(id);
}

void CPageListView::UpdateThumbnails() {
    for (int index = 0; index < m_library.GetPageCount(); ++index) {
        if (CDesignPage* page = m_library.GetPage(index); page->TakeChanged()) {
            page->FreeThumbnail();
            RedrawItem(m_library.FilterPosOf(index));
        }
    }
}

void CPageListView::DrawItem(int row, CDC& dc, const CRect& rect) {
    const CRect area = rect.Deflated(1, 1, 0, 0);
    const CRect box = CenterIn(kThumbnail, area);
    dc.FillSolidRect(rect, GetColor(ListColor::Back));
    dc.FillSolidRect(area, 0);
    if (CDesignPage* page = m_library.GetPage(m_library.PageAtFilterPos(row)))
        DrawPage(dc, box, *page);
    dc.FrameRect(box, kWhite);
    if (row == GetLastSelected()) {
        const ColorRef color = HasFocus() ? Rgb(255, 255, 0) : 0xE0E0E0;
        DrawFrameRings(dc, area, 2, color, color, color, color);
    }
}
