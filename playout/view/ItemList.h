#pragma once

#include "common/kit/XList.h"
#include "media/core/MediaFileType.h"
#include "playout/model/BlockItem.h"
#include "playout/view/ListColumns.h"

#include <map>
#include <vector>

// The formats in which items and playlists travel by clipboard and drag: an XML "List", in UTF-16.
inline constexpr char kClipsFormat[] = "CB_Clips";
inline constexpr char kListsFormat[] = "CB_Lists";

// What the two lists ask of their owner, besides CxListNotifyCode. `index` is the row to insert before, and a non-zero
// answer means done.
struct ItemListNotifyInfo : CxListNotifyInfo {
    enum Code { kInsertFiles = 300, kInsertItems = 301 };

    QStringList files; // for kInsertItems, `text` holds the XML
};

// What the clip list and the playlist list share: one row for each child of a block, and a summary row behind them.
// It keeps no copy of the items and changes none by itself.
class CMItemList : public CxList {
public:
    enum ViewSize { kNormal, kBig, kBigger };

    // The block whose children are the rows; may be null.
    virtual CBlockItem* GetBlock() const = 0;
    // Without the summary row.
    int GetRowItemCount() const;
    // Null for any row that shows no item.
    CPlayItem* GetRowItem(int row) const;
    // That of the focus row.
    CPlayItem* GetSelectedItem() const { return GetRowItem(GetLastSelected()); }

    void AddColumns(std::span<const ListColumnDef> columns);
    // Takes a ViewSize as the settings hold it; any other number is normal.
    void SetViewSize(int size);
    ViewSize GetViewSize() const { return m_viewSize; }

    // What a cell reads, icons aside.
    QString GetCellText(int row, ListColumn column) const;
    // Repaints only the rows in view whose look has changed since they were last painted whole: their texts, their
    // style and marks, the player's included, and their selection.
    void RedrawChangedRows();

    int GetItemCount() override { return GetRowItemCount() + 1; }
    int GetItemHeight(int row) override;
    int InsertPosAt(CPoint point) override;

    // Runs after every change of the selection, also while there is no window.
    std::function<void()> m_onSelectionChanged;

protected:
    // The cells of the icon strip. Some hold two marks, one above the other.
    enum class Icon { Frame, Play, Queued, Down, Loop, Held, Logo, SubtitlesAndCg, CaptionsAndTitle };
    enum class IconPart { Whole, Upper, Lower };
    static constexpr int kIconSize = 20;

    // Items travel in `format`; files are taken from `leastFileType` on.
    CMItemList(CBlockItem& program, const char* format, ListFileType leastFileType);

    // Both get the lock taken for them. The base has the time columns.
    virtual QString GetItemText(const CPlayItem& item, int row, ListColumn column) const;
    virtual QString GetSummaryText(ListColumn column) const;
    // Fills the row and sets the text colour.
    virtual void DrawItemBack(const CPlayItem& item, CDC& dc, const CRect& rect) = 0;
    // The base writes the cell's text.
    virtual void DrawItemCell(const CPlayItem& item, int row, CDC& dc, const CxColumn& column, const CRect& cell);
    // Five times a second; true when what the rows show of the player has changed.
    virtual bool UpdateOnAirMarks() = 0;
    // Beside the texts, everything that DrawItemBack and DrawItemCell read to draw the item's row: its style, icons
    // and marks, in any order that stays the same.
    virtual std::vector<int64_t> GetRowMarks(const CPlayItem& item) const = 0;
    // The times at which the item really went on and off air, where they are to be shown.
    virtual PlayMarks GetShownMarks(const CPlayItem& item) const { return item.GetPlayMarks(); }

    int64_t GetShownStart(const CPlayItem& item) const;
    // Empty for a negative time.
    static QString FormatKnownTime(int64_t time);
    static QString FormatLongLength(int64_t length);
    static CBitmap GetIconPicture(Icon icon, IconPart part = IconPart::Whole);
    // That far from the cell's left edge, and centred vertically.
    static void DrawIcon(CDC& dc, const CRect& cell, int x, Icon icon, IconPart part = IconPart::Whole);
    // In the right half of the graphics column, at the height that the part has in its icon.
    static void DrawGraphicsMark(CDC& dc, const CRect& cell, Icon icon, IconPart part);
    static void DrawLogoMark(CDC& dc, const CRect& cell, const CPlayItem& item);

    // Empty when no item is selected.
    QByteArray GetSelectionXml() const;
    bool RequestInsertItems(int position, const QByteArray& xml);

    void OnSelectionChanged() override;
    bool RequestMove(int from, int to) override;

    CBlockItem& m_program;

private:
    // What a row shows, as far as it can change without the list being refreshed.
    struct RowLook {
        ItemId id = 0; // none for the summary row
        bool selected = false;
        bool focused = false;
        std::vector<int64_t> marks;
        QStringList texts; // of the shown columns

        bool operator==(const RowLook&) const = default;
    };

    // With the program locked.
    RowLook GetRowLook(int row) const;
    QStringList GetAcceptedFiles(const CDataObject& data) const;
    void DrawSelectionFrame(int row, CDC& dc, const CRect& rect) const;

    bool PrepareDrag(CDataObject& data) override;
    uint32_t GetDropEffect(const CDataObject& data) override;
    bool DropData(int position, const CDataObject& data, uint32_t effect) override;
    void DrawItem(int row, CDC& dc, const CRect& rect) override;
    void DrawCell(int row, CDC& dc, int column, const CRect& cell) override;
    bool OnCreate() override;
    void OnPaint(CDC& dc) override;
    void OnTimer(int id) override;

    const QString m_format;
    const ListFileType m_leastFileType;
    ViewSize m_viewSize = kNormal;
    // The rows as they were last painted whole, by row; a row painted in part has none.
    std::map<int, RowLook> m_paintedLooks;
};
