#pragma once

#include "common/kit/WDlgClass.h"
#include "playout/model/PlayItem.h"

class CProgramView;

// The "Search" page: finds the items of a view's program by name, and moves that view's selection to the previous or
// the next match.
class CSearchDlg final : public CWDlgClass {
public:
    enum ControlId { kText = 300, kPrev, kNext, kLists, kItems, kResult };

    explicit CSearchDlg(CProgramView& view);
    ~CSearchDlg() override { DestroyWindow(); }

    void SetSearchText(const QString& text);
    void SetScope(bool lists, bool items);
    // Walks once round the program from the focused item, and selects the first match without moving the focus.
    // False when nothing matched.
    bool FindNext(bool forward);
    // What the result field reads.
    QString CountMatches();

private:
    enum TimerId { kChangeTimer = 779 };

    bool Matches(const CPlayItem& item, const QString& upperText) const;
    void Recount();

    void OnInitDialog() override;
    void OnTimer(int id) override;
    void OnDestroy() override;
    void OnDefaultOK() override { FindNext(true); }
    void OnCancel() override {}

    CProgramView& m_view;
    QString m_text;
    bool m_lists = false;
    bool m_items = true;
    uint32_t m_changeCount = 0;
};
