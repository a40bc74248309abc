#include "playout/model/PlaylistExport.h"

#include "common/spreadsheet/BiffSheet.h"
#include "common/spreadsheet/XmlWorkbook.h"

namespace {

enum Column { kNumber, kStart, kDuration, kTitle, kType, kCategory, kNotes, kLocation, kColumnCount };
constexpr const char* kHeaders[kColumnCount] = {"N",    "Start time", "Duration", "Title",
                                                "Type", "Category",   "Notes",    "Location"};

struct Row {
    QString start;
    int64_t duration;
    std::vector<std::pair<Column, QString>> texts; // those that are not empty
};

Row MakeRow(const CPlayItem& item, std::optional<int64_t> start) {
    Row row{start ? FormatTimeOfDay(*start) : QString(), item.GetDuration()};
    for (auto [column, text] : {std::pair(kTitle, item.GetName()),
                                {kType, item.GetTypeName()},
                                {kCategory, item.GetCategory()},
                                {kNotes, item.GetNote()},
                                {kLocation, item.GetFileName()}}) {
        if (!text.isEmpty())
            row.texts.emplace_back(column, text.replace('\r', ' '));
    }
    return row;
}

// When the item went on air, or else when it is expected to.
std::optional<int64_t> GetOwnStart(const CPlayItem& item) {
    const int64_t start = item.GetPlayMarks().first >= 0 ? item.GetPlayMarks().first : item.GetPlayTimes().start;
    return start >= 0 ? std::optional(start) : std::nullopt;
}

std::vector<Row> MakeRows(const CBlockItem* playlist, std::optional<int64_t> runningStart) {
    std::vector<Row> rows;
    if (!playlist)
        return rows;
    const CItemLock lock(*playlist);
    std::optional<int64_t> running = runningStart;
    for (int index = 0; const CPlayItem* item = playlist->GetItem(index); ++index) {
        rows.push_back(MakeRow(*item, runningStart ? running : GetOwnStart(*item)));
        if (item->GetLoop() != 0 || item->GetKind() == ItemKind::Stop)
            running.reset();
        else if (running)
            *running += item->GetDuration();
    }
    return rows;
}

} // namespace

bool ExportPlaylistToXml(const QString& path, const CBlockItem* playlist, std::optional<int64_t> runningStart) {
    using Horizontal = XmlSsStyle::Horizontal;
    CXmlWorkbook book;
    const XmlSsStyle& header =
        book.AddStyle({.horizontal = Horizontal::Left, .font{.bold = true}, .borders{.bottom = 1}});
    const XmlSsStyle& duration = book.AddStyle({.horizontal = Horizontal::Left, .numberFormat = "hh:mm:ss.0"});
    book.GetColumn(kNumber).width = 20;
    book.GetColumn(kTitle).width = 200;
    book.GetColumn(kLocation).width = 400;
    for (int column = 0; column < kColumnCount; ++column)
        book.GetCell(0, column).SetString(kHeaders[column]).SetStyle(header);

    int number = 0;
    for (const Row& row : MakeRows(playlist, runningStart)) {
        ++number;
        book.GetCell(number, kNumber).SetNumber(number);
        book.GetCell(number, kStart).SetString(row.start);
        book.GetCell(number, kDuration).SetDateTime(std::chrono::milliseconds(row.duration)).SetStyle(duration);
        for (const auto& [column, text] : row.texts)
            book.GetCell(number, column).SetString(text);
    }
    return book.SaveFile(path);
}

bool ExportPlaylistToBiff(const QString& path, const CBlockItem* playlist, std::optional<int64_t> runningStart) {
    CBiffSheet sheet;
    for (int column = 0; column < kColumnCount; ++column)
        sheet.GetCell(0, column).SetText(kHeaders[column]).SetBorders(CBiffCell::kBottomBorder);

    int number = 0;
    for (const Row& row : MakeRows(playlist, runningStart)) {
        ++number;
        sheet.GetCell(number, kNumber).SetNumber(number);
        sheet.GetCell(number, kStart).SetText(row.start);
        sheet.GetCell(number, kDuration).SetNumber(double(row.duration) / kMsPerDay).SetFormat(BiffFormat::Time);
        for (const auto& [column, text] : row.texts)
            sheet.GetCell(number, column).SetText(text);
    }
    return sheet.Save(path);
}
