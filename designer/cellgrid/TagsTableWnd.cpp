#include "designer/cellgrid/TagsTableWnd.h"

#include "common/foundation/Text.h"
#include "designer/DesignerAccess.h"
#include "designer/base/ActionMenu.h"
#include "designer/base/DesignerHelpers.h"
#include "designer/base/FileChoice.h"
#include "designer/document/DesignPage.h"
#include "graphics/objects/GfxParagraf.h"
#include "graphics/objects/GfxText.h"
#include "platform/system/File.h"

namespace {

constexpr int kNewColumns = 2, kNewRows = 5;
constexpr int kNewWidths[kNewColumns] = {200, 100};

const FileFilters kTextFilters{{"Text files", "*.txt"}};

// A text object's runs, each line ended by CR LF; a paragraph's own text.
std::optional<QString> GetTagText(const CGfxObject& object) {
    switch (object.GetType()) {
    case GfxObjectType::Text:
    case GfxObjectType::Crawl:
    case GfxObjectType::Roll: {
        QString text;
        for (const auto& item : static_cast<const CGfxText&>(object).GetItems()) {
            if (item->GetKind() == GfxTextItemKind::TextRun)
                text += item->GetText() + (item->EndsLine() ? "\r\n" : "");
        }
        return text;
    }
    case GfxObjectType::Paragraf:
        return static_cast<const CGfxParagraf&>(object).GetText();
    default:
        return std::nullopt;
    }
}

// At CR, skipping an LF behind it.
QStringList SplitAtReturns(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype at = text.indexOf(u'\r'); at >= 0; at = text.indexOf(u'\r', start)) {
        lines << text.mid(start, at - start);
        start = at + 1 + (at + 1 < text.size() && text[at + 1] == u'\n');
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

} // namespace

bool CTagsTableWnd::Create(CWnd* parent, CDesignPage* page, const CRect& rect) {
    m_page = page;
    return CreateWnd("Tags", Style::Dialog | Style::ThickFrame, rect, parent, 0, ExStyle::ToolWindow);
}

bool CTagsTableWnd::OnCreate() {
    if (!m_grid.Create(this, kGrid, std::nullopt, Style::TabChild) ||
        !m_file.Create("File", Style::TabChild, 0, 0, kButtonSide[0], kButtonSide[1], this, kFile) ||
        !m_tags.Create("Tags", Style::TabChild | ButtonStyle::CheckBox | ButtonStyle::PushLike, 0, 0, kButtonSide[0],
                       kButtonSide[1], this, kTags))
        return false;
    m_grid.SetFlags(XMGridFlags::FixedRows);
    Fill();
    return true;
}

void CTagsTableWnd::OnSize(int width, int height) {
    const int right = std::max(width - kButtonSide[0], 0);
    m_grid.MoveWindow({0, 0, right, height});
    m_file.MoveWindow(CRect::FromSize(right, 0, kButtonSide[0], kButtonSide[1]));
    m_tags.MoveWindow(CRect::FromSize(right, height - kButtonSide[1], kButtonSide[0], kButtonSide[1]));
}

void CTagsTableWnd::Fill() {
    if (!IsWindow())
        return;
    if (m_page && !m_page->Info().tagForm.isEmpty() && m_grid.LoadFromMemory(m_page->Info().tagForm)) {
        m_grid.UpdateScrollBars();
    } else {
        m_grid.SetSize(kNewColumns, kNewRows);
        for (int column = 0; column < kNewColumns; ++column)
            m_grid.SetColumnWidth(column, kNewWidths[column], false);
    }
    if (m_page) {
        std::vector<CGfxObject*> tagged;
        m_page->CollectTagged(&tagged);
        for (const CGfxObject* object : tagged) {
            if (const std::optional<QString> text = GetTagText(*object))
                m_grid.SetCellTextByName(object->GetTag(), *text);
        }
    }
    m_grid.SetShowNames(m_tags.GetCheck() != 0);
}

bool CTagsTableWnd::OnCommand(int id, int, CWnd*) {
    if (id == kFile) {
        ShowFileMenu();
    } else if (id == kTags) {
        m_tags.SetCheck(!m_tags.GetCheck());
        m_grid.SetShowNames(m_tags.GetCheck() != 0);
    } else {
        return false;
    }
    return true;
}

void CTagsTableWnd::ShowFileMenu() {
    CActionMenu menu;
    menu.Add("Import from TXT", [this] {
        if (QString path; AskOpenFileName(path, kTextFilters, this, FolderSlot::TextImport))
            ImportText(path);
    });
    menu.Add("Export to TXT", [this] {
        QString path;
        if (AskSaveFileName(path, kTextFilters, this, FolderSlot::TextImport, "txt") && !ExportText(path))
            ErrorBox(this, "Error Saving File");
    });
    const CRect button = m_file.GetWindowRect();
    menu.Track({button.left, button.bottom});
}

bool CTagsTableWnd::ImportText(const QString& path) {
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes)
        return false;
    const QStringList lines = SplitAtReturns(FromSystemCodePage(*bytes));
    qsizetype next = 0;
    for (int row = 0; row < m_grid.GetRowCount(); ++row) {
        for (int column = 0; column < m_grid.GetColumnCount(); ++column) {
            const QString text = next < lines.size() ? lines[next++] : QString("");
            m_grid.SetCellText(column, row, text);
            if (const CXMGridCell* cell = m_grid.GetCell(column, row); m_page && !cell->GetName().isEmpty())
                m_page->SetTagValue(cell->GetName(), text);
        }
    }
    m_grid.Invalidate();
    RedrawEditorWnd();
    return true;
}

bool CTagsTableWnd::ExportText(const QString& path) const {
    QString text;
    for (int row = 0; row < m_grid.GetRowCount(); ++row) {
        for (int column = 0; column < m_grid.GetColumnCount(); ++column)
            text += m_grid.GetCellText(column, row) + "\r\n";
    }
    return WriteFileAtomically(path, ToSystemCodePage(text));
}

intptr_t CTagsTableWnd::OnNotify(NotifyHeader& record) {
    const auto* grid = record.As<XMGridNotify>();
    if (!grid || record.id != kGrid)
        return 0;
    switch (record.code) {
    case XMGridNotify::kCellEdited:
        if (m_page && !m_tags.GetCheck()) {
            m_page->SetTagValue(grid->name, m_grid.GetCellText(grid->column, grid->row));
            RedrawEditorWnd();
        }
        break;
    case XMGridNotify::kColumnSized:
    case XMGridNotify::kRowSized:
        StoreLayout();
        break;
    default:
        break;
    }
    return 0;
}

void CTagsTableWnd::StoreLayout() {
    if (!m_page)
        return;
    m_grid.RemoveUnusedFonts();
    CCompactStorage full;
    m_grid.SaveToStorage(full);
    CXMCellGrid layout;
    layout.LoadFromStorage(full);
    for (int row = 0; row < layout.GetRowCount(); ++row) {
        for (int column = 0; column < layout.GetColumnCount(); ++column)
            layout.GetCell(column, row)->ClearValue();
    }
    CCompactStorage stored;
    layout.SaveToStorage(stored);
    m_page->Info().tagForm = stored.SaveToMemory();
    m_page->MarkChanged();
}
