#pragma once

#include "playout/view/ItemList.h"

// The playlists of a program.
class CMPlaylistList : public CMItemList {
public:
    explicit CMPlaylistList(CBlockItem& program) : CMItemList(program, kListsFormat, ListFileType::Playlist) {}
    ~CMPlaylistList() override { DestroyWindow(); }

    CBlockItem* GetBlock() const override { return &m_program; }
    // Null for a row that shows no playlist.
    CBlockItem* GetPlaylist(int row) const;

    // Takes only a block. An index outside the range appends.
    bool InsertItem(int index, ItemPtr item);
    // Whether the program or any of its playlists has unsaved changes.
    bool IsModified() const;

private:
    QString GetItemText(const CPlayItem& item, int row, ListColumn column) const override;
    void DrawItemBack(const CPlayItem& item, CDC& dc, const CRect& rect) override;
    void DrawItemCell(const CPlayItem& item, int row, CDC& dc, const CxColumn& column, const CRect& cell) override;
    bool UpdateOnAirMarks() override;
    std::vector<int64_t> GetRowMarks(const CPlayItem& item) const override;

    ItemId m_onAirId = 0;
};
