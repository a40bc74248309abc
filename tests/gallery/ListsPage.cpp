#include "common/foundation/Format.h"
#include "common/kit/FieldEdit.h"
#include "common/kit/FileDialogs.h"
#include "common/kit/FontComboBox.h"
#include "common/kit/MList.h"
#include "common/kit/PropertyDlg.h"
#include "common/kit/PropertyOptions.h"
#include "common/kit/ShellFolderTree.h"
#include "common/kit/XList.h"
#include "tests/gallery/Gallery.h"

#include <iostream>
#include <numeric>

namespace {

// tests/e2e/test_lists.py reads these lines.
void Report(const QString& line) {
    std::cout << line.toStdString() << std::endl;
}

class CLongList : public CxList {
public:
    CLongList() : m_clips(100'000) {
        std::iota(m_clips.begin(), m_clips.end(), 0);
        m_options = kHeader | kDragDrop | kDragColumns;
    }

    int GetItemCount() override { return int(m_clips.size()); }
    int GetItemHeight(int) override { return 20; }

protected:
    bool PrepareDrag(CDataObject&) override { return true; }
    void OnTopIndexChanged() override { Report(Format("top %d", GetTopIndex())); }

    bool RequestMove(int from, int to) override {
        Report(Format("move %d %d", from, to));
        m_clips.insert(m_clips.begin() + to, int(m_clips[from]));
        m_clips.erase(m_clips.begin() + from + (to <= from));
        return true;
    }

    void DrawCell(int row, CDC& dc, int column, const CRect& cell) override {
        const int clip = m_clips[row];
        const QString texts[] = {Format("%03d.", row + 1), Format("Clip %d", clip), Format("00:00:%02d", clip % 60)};
        DrawTextCell(dc, cell, texts[GetColumnId(column)], GetRowColors(row),
                     TextFormat::Cell | GetColumns()[column].GetAlignment());
    }

private:
    std::vector<int> m_clips;
};

class CListsPage : public CWDlgClass {
public:
    ~CListsPage() override { DestroyWindow(); }

protected:
    void OnInitDialog() override {
        m_list.Create(this, 300, CRect::FromSize(0, 0, 420, 300));
        m_list.AddColumn(0, "Idx", ColumnFormat::Right, 60);
        m_list.AddColumn(1, "Name", ColumnFormat::Left, 200);
        m_list.AddColumn(2, "Length", ColumnFormat::Center, 80);
        m_list.LoadColumnLayout("gallery.ini", "Columns");
        m_folders.Create(this, 301, CRect::FromSize(430, 0, 280, 300));
        m_folders.SelectPath("/usr/share");

        m_fonts.CreateAt(Style::TabChild, 140, 310, 160, 20, this, 302);
        m_fonts.SetCurSel(0);
        m_time.Create(Style::TabChild | EditStyle::Center, CRect::FromSize(310, 310, 90, 20), this, 303,
                      ExStyle::ClientEdge);
        m_time.AddField(2, 0, 23, 1, ":");
        m_time.AddField(2, 0, 59, 2, ":");
        m_time.AddField(2, 0, 59, 3, ".");
        m_time.AddField(2, 0, 24, 4);

        AddButton(0, "Open", [this] { ChooseFile(false); });
        AddButton(1, "Save As", [this] { ChooseFile(true); });
        AddButton(2, "Encoder options", [this] { ShowEncoderOptions(); });

        m_plainList.Create(this, kPlainList, CRect::FromSize(140, 340, 260, 172));
    }

    // The plain list holds nothing itself: it asks for its rows, and tells of edits and drops.
    intptr_t OnNotify(NotifyHeader& record) override {
        auto* row = record.As<CMListNotify>();
        if (!row || record.id != kPlainList)
            return CWDlgClass::OnNotify(record);
        const bool onRow = row->row >= 0 && row->row < std::ssize(m_playlists);
        switch (row->code) {
        case CMListNotifyCode::GetRowCount:
            row->result = int(m_playlists.size());
            return 1;
        case CMListNotifyCode::GetRowHeight:
            row->result = 18;
            return 1;
        case CMListNotifyCode::DrawRow:
            DrawPlaylistRow(*row);
            return 1;
        case CMListNotifyCode::BeginEdit:
            row->text = onRow ? m_playlists[size_t(row->row)] : QString();
            return onRow;
        case CMListNotifyCode::EndEdit:
            if (onRow)
                m_playlists[size_t(row->row)] = row->text;
            return onRow;
        case CMListNotifyCode::BeginDrag:
            return onRow;
        case CMListNotifyCode::RowDropped: {
            const int target = std::clamp(row->targetRow, 0, int(m_playlists.size()));
            if (!onRow)
                return 0;
            const QString moved = m_playlists[size_t(row->row)];
            m_playlists.insert(m_playlists.begin() + target, moved);
            m_playlists.erase(m_playlists.begin() + row->row + (target <= row->row));
            Report(Format("playlist %d %d", row->row, target));
            return 1;
        }
        default:
            return 0;
        }
    }

private:
    static constexpr int kPlainList = 304;

    static void DrawPlaylistRow(const CMListNotify& row) {
        const bool marked = row.selected && row.hasFocus;
        row.dc->FillSolidRect(row.rect, marked ? SysColor::Highlight : row.selected ? g_Theme.ThemeFace : SysColor::Window);
        row.dc->SetTextColor(marked ? SysColor::HighlightText : SysColor::WindowText);
        const auto* page = static_cast<const CListsPage*>(row.list->GetParent());
        row.dc->DrawText(page->m_playlists[size_t(row.row)], row.rect.Deflated(4, 0, 2, 0),
                         TextFormat::SingleLine | TextFormat::VCenter | TextFormat::NoPrefix | TextFormat::EndEllipsis);
    }

    void AddButton(int index, const QString& text, std::function<void()> action) {
        CreateMkButton(text, Style::TabChild, 8, 310 + index * 26, 120, 20, this, 310 + index);
        BindCommand(310 + index, std::move(action));
    }

    void ChooseFile(bool save) {
        const FileFilters filters{{"AVI Clips (*.avi)", "*.avi"}, {"All files (*.*)", "*.*"}};
        QString path;
        if (save ? ShowSaveFileDialog(path, filters, "avi", m_folder, this)
                 : ShowOpenFileDialog(path, filters, m_folder, this))
            Report("file " + path);
    }

    void ShowEncoderOptions() {
        constexpr int kMpeg2Video = 2;
        constexpr int kEncodingOptions = 1;
        CMPropertyDlg sheet;
        AddEncoderOptions(*sheet.GetRoot().AddGroup("mpeg2video"), kMpeg2Video, kEncodingOptions);
        sheet.RunModal(this);
    }

    CLongList m_list;
    CMShellFolderTree m_folders;
    CMFontComboBox m_fonts;
    CMFieldEdit m_time;
    CMList m_plainList;
    std::vector<QString> m_playlists{"Morning show", "News at noon", "Afternoon films", "Evening news",
                                     "Late night music", "Weekend sport", "Children's hour", "Weather"};
    QString m_folder;
};

const GalleryPage<CListsPage> g_page("Lists");

} // namespace
