#pragma once

#include "common/kit/XList.h"
#include "playout/model/InsideEvent.h"

// One row for each event of a list that it does not own.
class CInsideEventListView final : public CxList {
public:
    enum Column : uint32_t { kType = 1, kStart, kLength, kEvent };

    explicit CInsideEventListView(const CInsideEventList& events) : m_events(events) { m_options = kHeader; }
    ~CInsideEventListView() override { DestroyWindow(); }

    // Null without a selection.
    CInsideEvent* GetSelectedEvent() const { return m_events.GetEvent(GetLastSelected()); }
    int GetItemCount() override { return m_events.GetChildCount(); }
    int GetItemHeight(int) override { return 18; }

private:
    bool OnCreate() override;
    void DrawCell(int row, CDC& dc, int column, const CRect& cell) override;

    const CInsideEventList& m_events;
};
