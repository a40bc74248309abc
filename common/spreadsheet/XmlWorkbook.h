#pragma once

#include <QDateTime>
#include <QString>
#include <chrono>
#include <deque>
#include <map>

// Whatever is left at its default is not written.
struct XmlSsStyle {
    enum class Horizontal { None, Left, Center, Right, Fill, Justify, CenterAcross, Distributed, JustifyDistributed };
    enum class Vertical { None, Top, Bottom, Center, Justify, Distributed, JustifyDistributed };
    enum class Underline { None, Single, Double };

    struct Font {
        QString name;
        int size = 0;
        bool bold = false;
        bool italic = false;
        Underline underline = Underline::None;
        QString color;

        bool operator==(const Font&) const = default;
    };

    // Line weights.
    struct Borders {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    QString id; // given by the workbook
    QString name;
    Horizontal horizontal = Horizontal::None;
    Vertical vertical = Vertical::None;
    QString numberFormat;
    Font font;
    Borders borders;
    QString interiorColor;
    bool wrapText = false; // counts only together with an alignment
};

struct XmlSsCell {
    enum class Type { Empty, String, Number, DateTime };

    XmlSsCell& SetString(const QString& text);
    // With at most six decimals.
    XmlSsCell& SetNumber(double number);
    // Shown as a pure time when below one day.
    XmlSsCell& SetDateTime(std::chrono::milliseconds duration);
    // Years before 1899 leave the cell as it is.
    XmlSsCell& SetDateTime(const QDateTime& time);
    XmlSsCell& SetStyle(const XmlSsStyle& style);

    Type type = Type::Empty;
    QString data;
    QString styleId;
    int mergeAcross = 0;
    int mergeDown = 0;
};

struct XmlSsColumn {
    double width = 0;
    bool autoFit = false;
};

struct XmlSsWorksheet {
    QString name;
    std::map<int, XmlSsColumn> columns;
    std::map<int, std::map<int, XmlSsCell>> rows;
};

// A workbook in the XML Spreadsheet 2003 format. Worksheets, columns and cells count from 0 and are made on demand;
// references to them and to styles stay good as long as the workbook.
class CXmlWorkbook {
public:
    CXmlWorkbook();

    XmlSsStyle& AddStyle(XmlSsStyle style = {});
    XmlSsWorksheet& GetWorksheet(int index);
    // Of the first worksheet.
    XmlSsCell& GetCell(int row, int column) { return GetWorksheet(0).rows[row][column]; }
    XmlSsColumn& GetColumn(int column) { return GetWorksheet(0).columns[column]; }
    // False unless both counts lie in 0 to 19.
    bool SetMerge(int worksheet, int row, int column, int across, int down);

    // False, with an older file left as it was, when the file could not be written whole.
    [[nodiscard]] bool SaveFile(const QString& path) const;

private:
    std::deque<XmlSsStyle> m_styles;
    std::deque<XmlSsWorksheet> m_worksheets;
};
