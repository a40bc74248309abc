#pragma once

#include "common/kit/XList.h"
#include "common/kit/XTrimSegList.h"
#include "trimmer/pages/TrimmerPage.h"

// Lists the segments with their times.
class CSegmentsPage : public CTrimmerPage {
public:
    static constexpr int kList = 453;

    // The segments outlive the page. `onChosen` gets the row that the operator selects.
    CSegmentsPage(const CXTrimSegList& segments, std::function<void(int)> onChosen);

    void RefreshSegmentList() { m_list.ItemsChanged(); }
    // Does not call back.
    void ShowSelection(int index);

private:
    class CList : public CxList {
    public:
        explicit CList(const CXTrimSegList& segments) : m_segments(segments) {}

        int GetItemCount() override { return m_segments.GetCount(); }
        int GetItemHeight(int row) override;

    private:
        void DrawItem(int row, CDC& dc, const CRect& rect) override;

        const CXTrimSegList& m_segments;
    };

    void OnInitDialog() override;
    void OnSize(int width, int height) override;
    intptr_t OnNotify(NotifyHeader& record) override;

    CList m_list;
    std::function<void(int)> m_onChosen;
};
