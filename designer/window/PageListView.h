#pragma once

#include "common/kit/XList.h"
#include "designer/document/PageLibrary.h"

// One row, a thumbnail with the page's name, for each page that passes the library's filter.
class CPageListView : public CxList {
public:
    explicit CPageListView(CPageLibrary& library);

    int GetItemCount() override { return int(m_library.GetFilteredPages().size()); }
    int GetItemHeight(int) override;

    // Draws the thumbnails of the pages that have changed anew. A timer calls it every second.
    void UpdateThumbnails();

protected:
    void DrawItem(int row, CDC& dc, const CRect& rect) override;
    bool PrepareDrag(CDataObject&) override { return GetSelectedCount() > 0; }

    bool OnCreate() override;
    void OnTimer(int id) override;

private:
    CPageLibrary& m_library;
};
