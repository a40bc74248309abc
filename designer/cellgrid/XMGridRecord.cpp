// The grid's compact record.

#include "common/foundation/Text.h"
#include "designer/cellgrid/XMCellGrid.h"

XMGridEdge ReadGridLine(const CCompactStorage& node, CCompactStorage::Key key) {
    const uint32_t shape = node.GetDword(key);
    const uint32_t color = node.GetDword(key + 1);
    if (shape == 0 && color == 0)
        return std::nullopt;
    return XMGridLine{.color = color, .width = uint8_t(shape >> 8), .style = uint8_t(shape)};
}

void WriteGridLine(CCompactStorage& node, CCompactStorage::Key key, const XMGridEdge& line) {
    if (!line)
        return;
    if (const uint32_t shape = uint32_t(line->width) << 8 | line->style)
        node.PutWord(key, uint16_t(shape));
    if (line->color != 0)
        node.PutDword(key + 1, line->color);
}

// Reading ----------------------------------------------------------------------------------------------------

bool CXMGrid::LoadFromMemory(QByteArrayView bytes) {
    CCompactStorage node;
    if (!node.LoadFromMemory(bytes))
        return false;
    LoadFromStorage(node);
    return true;
}

void CXMGrid::ReadTracks(const CCompactStorage& node, int count, bool columns) {
    const QString sizes = node.GetWString(columns ? XMGridKey::Widths : XMGridKey::Heights, count);
    auto& tracks = columns ? m_columns : m_rows;
    for (int index = 0; index < count; ++index) {
        const uint16_t stored = index < sizes.size() ? sizes[index].unicode() : 0;
        XMGridTrack track{.size = uint16_t(std::max(int(int16_t(stored) >> 1), 0)), .stretch = (stored & 1) != 0};
        const CCompactStorage::Key childKey = CCompactStorage::Key(2 * index + (columns ? 0 : 1));
        if (const CCompactStorage* child = node.FindChild(childKey))
            track.edge = ReadGridLine(*child, columns ? XMGridKey::ColumnLine : XMGridKey::RowLine);
        tracks.push_back(track);
    }
}

void CXMGrid::ReadCell(CXMGridCell& cell, const CCompactStorage& record, uint8_t defaultAlignment) {
    cell.SetName(record.GetStringA(XMGridKey::Name));
    cell.extraColumns = uint16_t(std::max(int(int16_t(record.GetWord(XMGridKey::ExtraColumns))), 0));
    cell.extraRows = uint16_t(std::max(int(int16_t(record.GetWord(XMGridKey::ExtraRows))), 0));
    if (cell.extraColumns >= GetColumnCount())
        cell.extraColumns = uint16_t(GetColumnCount());
    if (cell.extraRows >= GetRowCount())
        cell.extraRows = uint16_t(GetRowCount());
    cell.background = record.GetDword(XMGridKey::CellBackground, CXMGridCell::kNoFill);
    cell.textColor = record.GetDword(XMGridKey::TextColor);
    if (const CCompactStorage::Key stored = record.GetWord(XMGridKey::Font); record.FindField(XMGridKey::Font) &&
                                                                            stored + 1 < std::ssize(m_fonts))
        cell.font = stored + 1;
    cell.alignment = record.GetByte(XMGridKey::CellAlignment, defaultAlignment);
    const uint16_t attributes = record.GetWord(XMGridKey::Attributes, 2);
    cell.attributes = {uint8_t(attributes >> 8), uint8_t(attributes)};
    const uint8_t kind = record.GetByte(XMGridKey::Kind);
    cell.kind = kind & 0x0F;
    cell.ellipsis = (kind & 0x10) != 0;
    cell.rightLine = ReadGridLine(record, XMGridKey::RightLine);
    cell.bottomLine = ReadGridLine(record, XMGridKey::BottomLine);
    if (const QByteArray* value = record.FindField(XMGridKey::Value); value && !value->isEmpty()) {
        if (value->at(0) == XMGridKey::TextValue)
            cell.SetText(FromSystemCodePage(value->mid(1)));
        else
            cell.ClearValue();
    }
}

void CXMGrid::MakeMasters() {
    for (const auto& cell : m_cells) {
        if (!cell->IsMaster() || cell->master)
            continue;
        for (int row = cell->row; row <= cell->row + cell->extraRows; ++row) {
            for (int column = cell->column; column <= cell->column + cell->extraColumns; ++column) {
                CXMGridCell* covered = GetCell(column, row);
                if (covered && covered != cell.get()) {
                    covered->extraColumns = covered->extraRows = 0;
                    covered->master = cell.get();
                }
            }
        }
    }
}

void CXMGrid::LoadFromStorage(const CCompactStorage& node) {
    ClearTable();
    m_background = 0xFFFFFF;
    const QString size = node.GetWString(XMGridKey::Size, 2);
    const int columns = size.size() == 2 ? size[0].unicode() : 0;
    const int rows = size.size() == 2 ? size[1].unicode() : 0;
    const bool usable = columns > 0 && rows > 0 && int64_t(columns) * rows <= kMaxPlaces;
    if (usable) {
        m_background = node.GetDword(XMGridKey::Background, 0xFFFFFF);
        for (size_t index = 0; index < m_frame.size(); ++index)
            m_frame[index] = ReadGridLine(node, CCompactStorage::Key(XMGridKey::LeftLine + 3 * index));
        ReadTracks(node, columns, true);
        ReadTracks(node, rows, false);
        for (CCompactStorage::Key key = XMGridKey::FirstFont;; ++key) {
            LogFont font;
            if (!node.FindField(key) || !node.GetLogFont(key, font))
                break;
            m_fonts.push_back(font);
        }
        const uint8_t alignment = node.GetByte(XMGridKey::Alignment);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                auto cell = std::make_unique<CXMGridCell>(column, row);
                if (const CCompactStorage* record = node.FindChild(CCompactStorage::Key(columns * row + column)))
                    ReadCell(*cell, *record, alignment);
                m_cells.push_back(std::move(cell));
            }
        }
        MakeMasters();
    } else {
        m_columns.push_back({.size = kColumnWidth});
        m_rows.push_back({.size = kRowHeight});
        m_cells.push_back(std::make_unique<CXMGridCell>(0, 0));
    }
    JoinLines();
    if (IsWindow()) {
        UpdateScrollBars();
        Invalidate();
    }
}

// Writing -------------------------------------------------------------------------------------------------------------

void CXMCellGrid::RemoveUnusedFonts() {
    std::vector<int> renumbered(m_fonts.size(), 0);
    std::vector<LogFont> kept;
    for (size_t index = 0; index < m_fonts.size(); ++index) {
        const bool used = index == 0 || std::ranges::any_of(m_cells, [&](const auto& cell) {
                              return cell->font == int(index);
                          });
        renumbered[index] = used ? int(kept.size()) : 0;
        if (used)
            kept.push_back(m_fonts[index]);
    }
    for (const auto& cell : m_cells)
        cell->font = cell->font >= 0 && cell->font < std::ssize(renumbered) ? renumbered[size_t(cell->font)] : 0;
    m_fonts = std::move(kept);
}

void CXMCellGrid::SaveToStorage(CCompactStorage& node) const {
    const auto isLeftOut = [](const CXMGridCell& cell) {
        return cell.IsCovered() || (cell.GetName().isEmpty() && !cell.HasValue() &&
                                    cell.background == CXMGridCell::kNoFill && !cell.rightLine && !cell.bottomLine);
    };
    QString size;
    size += QChar(char16_t(GetColumnCount()));
    size += QChar(char16_t(GetRowCount()));
    node.PutWString(XMGridKey::Size, size);
    if (m_background != 0xFFFFFF)
        node.PutDword(XMGridKey::Background, m_background);
    for (size_t index = 0; index < m_frame.size(); ++index)
        WriteGridLine(node, CCompactStorage::Key(XMGridKey::LeftLine + 3 * index), m_frame[index]);
    const auto sizes = [](const std::vector<XMGridTrack>& tracks) {
        QString text;
        for (const XMGridTrack& track : tracks)
            text += QChar(char16_t((track.size & XMGridTrack::kMaxSize) << 1 | (track.stretch ? 1 : 0)));
        return text;
    };
    node.PutWString(XMGridKey::Widths, sizes(m_columns));
    node.PutWString(XMGridKey::Heights, sizes(m_rows));
    for (size_t index = 1; index < m_fonts.size(); ++index)
        node.PutLogFont(CCompactStorage::Key(XMGridKey::FirstFont + index - 1), m_fonts[index]);

    // The commonest alignment, the first to occur on a tie, is the grid's; cells store only another.
    std::vector<std::pair<uint8_t, int>> counts;
    for (const auto& cell : m_cells) {
        if (isLeftOut(*cell))
            continue;
        auto found = std::ranges::find(counts, cell->alignment, &std::pair<uint8_t, int>::first);
        (found == counts.end() ? counts.emplace_back(cell->alignment, 0) : *found).second++;
    }
    std::optional<uint8_t> alignment;
    for (const auto& [value, count] : counts) {
        if (!alignment || count > std::ranges::find(counts, *alignment, &std::pair<uint8_t, int>::first)->second)
            alignment = value;
    }
    if (alignment)
        node.PutByte(XMGridKey::Alignment, *alignment);

    for (const auto& cell : m_cells) {
        if (isLeftOut(*cell))
            continue;
        auto record = std::make_unique<CCompactStorage>(
            CCompactStorage::Key(GetColumnCount() * cell->row + cell->column));
        if (cell->extraColumns)
            record->PutWord(XMGridKey::ExtraColumns, cell->extraColumns);
        if (cell->extraRows)
            record->PutWord(XMGridKey::ExtraRows, cell->extraRows);
        if (!cell->GetName().isEmpty())
            record->PutStringA(XMGridKey::Name, cell->GetName());
        if (cell->background != CXMGridCell::kNoFill)
            record->PutDword(XMGridKey::CellBackground, cell->background);
        if (cell->textColor != 0)
            record->PutDword(XMGridKey::TextColor, cell->textColor);
        if (cell->font > 0 && cell->font < std::ssize(m_fonts))
            record->PutWord(XMGridKey::Font, uint16_t(cell->font - 1));
        if (cell->alignment != alignment.value_or(0))
            record->PutByte(XMGridKey::CellAlignment, cell->alignment);
        if (const uint16_t attributes = uint16_t(cell->attributes[0] << 8 | cell->attributes[1]); attributes != 2)
            record->PutWord(XMGridKey::Attributes, attributes);
        if (const uint8_t kind = uint8_t((cell->kind & 0x0F) | (cell->ellipsis ? 0x10 : 0)))
            record->PutByte(XMGridKey::Kind, kind);
        WriteGridLine(*record, XMGridKey::RightLine, cell->rightLine);
        WriteGridLine(*record, XMGridKey::BottomLine, cell->bottomLine);
        if (!cell->GetText().isEmpty())
            record->PutBytes(XMGridKey::Value, char(XMGridKey::TextValue) + ToSystemCodePage(cell->GetText()));
        if (!record->GetFieldCount())
            continue;
        node.AddChild(std::move(record));
    }
}
