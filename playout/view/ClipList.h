#pragma once

#include "playout/app/ListColors.h"
#include "playout/view/ItemList.h"

// The items of one playlist of a program. It remembers the playlist by its id, so the playlist may be deleted at any
// time.
class CMClipList : public CMItemList {
public:
    explicit CMClipList(CBlockItem& program) : CMItemList(program, kClipsFormat, ListFileType::Media) {}
    ~CMClipList() override { DestroyWindow(); }

    // A child of the program, or null. Clears the selection without reporting it.
    void SetItemList(const CBlockItem* playlist);
    CBlockItem* GetBlock() const override;

    // Into the shown playlist, keeping the same items selected. An index outside the range appends.
    bool InsertItem(int index, ItemPtr item);
    // The duration of the selected items.
    int64_t GetSelectedTotal() const;

    bool Copy() override;
    bool Paste() override;

private:
    QString GetItemText(const CPlayItem& item, int row, ListColumn column) const override;
    QString GetSummaryText(ListColumn column) const override;
    void DrawItemBack(const CPlayItem& item, CDC& dc, const CRect& rect) override;
    void DrawItemCell(const CPlayItem& item, int row, CDC& dc, const CxColumn& column, const CRect& cell) override;
    bool UpdateOnAirMarks() override;
    std::vector<int64_t> GetRowMarks(const CPlayItem& item) const override;
    PlayMarks GetShownMarks(const CPlayItem& item) const override;
    bool RequestDeleteSelected(int row) override;

    RowStyle GetRowStyle(const CPlayItem& item) const;
    // Of the operation column; nothing for none.
    std::optional<Icon> GetOperationIcon(const CPlayItem& item) const;
    void DrawOperation(const CPlayItem& item, CDC& dc, const CRect& cell) const;
    static void DrawGraphicsMarks(const CPlayItem& item, CDC& dc, const CRect& cell);

    ItemId m_playlistId = 0;
    ItemId m_onAirId = 0;
    ItemId m_heldId = 0;
};

// Whether there are items to paste.
bool GetClipboardClips();
