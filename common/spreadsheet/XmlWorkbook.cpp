#include "common/spreadsheet/XmlWorkbook.h"

#include "common/foundation/Format.h"
#include "common/foundation/NumberText.h"
#include "common/foundation/Text.h"
#include "common/foundation/XmlNode.h"

namespace {

constexpr int kMaxMerge = 19;
constexpr int kFirstYear = 1899;
constexpr char kSpreadsheetNamespace[] = "urn:schemas-microsoft-com:office:spreadsheet";
constexpr char kOfficeNamespace[] = "urn:schemas-microsoft-com:office:office";
constexpr char kPrologue[] = "<?xml version=\"1.0\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n";

// In the order of their enumerations.
constexpr const char* kHorizontalNames[] = {
    "", "Left", "Center", "Right", "Fill", "Justify", "CenterAcrossSelection", "Distributed", "JustifyDistributed"};
constexpr const char* kVerticalNames[] = {
    "", "Top", "Bottom", "Center", "Justify", "Distributed", "JustifyDistributed"};
constexpr const char* kUnderlineNames[] = {"", "Single", "Double"};
constexpr const char* kTypeNames[] = {"", "String", "Number", "DateTime"};

void WriteText(CXmlNode& element, const QString& name, const QString& text) {
    if (!text.isEmpty())
        element.SetAttribute(name, text);
}

void WritePositive(CXmlNode& element, const QString& name, int value) {
    if (value > 0)
        element.SetAttributeInt(name, value);
}

void WriteFont(CXmlNode& element, const XmlSsStyle::Font& font) {
    WriteText(element, "ss:FontName", font.name);
    WritePositive(element, "ss:Size", font.size);
    WriteText(element, "ss:Color", font.color);
    WritePositive(element, "ss:Bold", font.bold);
    WritePositive(element, "ss:Italic", font.italic);
    WriteText(element, "ss:Underline", kUnderlineNames[int(font.underline)]);
}

void WriteBorders(CXmlNode& style, const XmlSsStyle::Borders& borders) {
    CXmlNode element("Borders");
    for (const auto& [position, weight] : {std::pair("Left", borders.left),
                                           {"Right", borders.right},
                                           {"Top", borders.top},
                                           {"Bottom", borders.bottom}}) {
        if (weight <= 0)
            continue;
        CXmlNode& border = *element.AddChild("Border");
        border.SetAttribute("ss:Position", position);
        border.SetAttribute("ss:LineStyle", "Continuous");
        border.SetAttributeInt("ss:Weight", weight);
    }
    if (element.GetChildCount() > 0)
        style.AddClone(std::move(element));
}

void WriteStyle(CXmlNode& element, const XmlSsStyle& style) {
    element.SetAttribute("ss:ID", style.id);
    WriteText(element, "ss:Name", style.name);
    if (style.horizontal != XmlSsStyle::Horizontal::None || style.vertical != XmlSsStyle::Vertical::None) {
        CXmlNode& alignment = *element.AddChild("Alignment");
        WriteText(alignment, "ss:Horizontal", kHorizontalNames[int(style.horizontal)]);
        WriteText(alignment, "ss:Vertical", kVerticalNames[int(style.vertical)]);
        WritePositive(alignment, "ss:WrapText", style.wrapText);
    }
    if (!style.numberFormat.isEmpty())
        element.AddChild("NumberFormat")->SetAttribute("ss:Format", style.numberFormat);
    if (style.font != XmlSsStyle::Font())
        WriteFont(*element.AddChild("Font"), style.font);
    WriteBorders(element, style.borders);
    if (!style.interiorColor.isEmpty()) {
        CXmlNode& interior = *element.AddChild("Interior");
        interior.SetAttribute("ss:Color", style.interiorColor);
        interior.SetAttribute("ss:Pattern", "Solid");
    }
}

// An element that does not follow the one before it says where it belongs.
CXmlNode& AddIndexed(CXmlNode& parent, const QString& name, int index, int& expected) {
    CXmlNode& element = *parent.AddChild(name);
    if (std::exchange(expected, index + 1) != index)
        element.SetAttributeInt("ss:Index", index + 1);
    return element;
}

void WriteRow(CXmlNode& row, const std::map<int, XmlSsCell>& cells) {
    int expected = 0;
    for (const auto& [index, cell] : cells) {
        if (cell.type == XmlSsCell::Type::Empty && cell.styleId.isEmpty())
            continue;
        CXmlNode& element = AddIndexed(row, "Cell", index, expected);
        WriteText(element, "ss:StyleID", cell.styleId);
        WritePositive(element, "ss:MergeAcross", cell.mergeAcross);
        WritePositive(element, "ss:MergeDown", cell.mergeDown);
        if (cell.type != XmlSsCell::Type::Empty)
            element.AddChild("Data", cell.data)->SetAttribute("ss:Type", kTypeNames[int(cell.type)]);
    }
}

void WriteTable(CXmlNode& table, const XmlSsWorksheet& sheet) {
    int expected = 0;
    for (const auto& [index, column] : sheet.columns) {
        const bool hasWidth = column.width > 0;
        if (!hasWidth && !column.autoFit)
            continue;
        CXmlNode& element = AddIndexed(table, "Column", index, expected);
        if (hasWidth)
            element.SetAttributeDouble("ss:Width", column.width);
        WritePositive(element, "ss:AutoFitWidth", column.autoFit);
    }
    int nextRow = 0;
    for (const auto& [index, cells] : sheet.rows) {
        while (nextRow++ < index)
            table.AddChild("Row");
        WriteRow(*table.AddChild("Row"), cells);
    }
}

} // namespace

XmlSsCell& XmlSsCell::SetString(const QString& text) {
    type = Type::String;
    data = text;
    return *this;
}

XmlSsCell& XmlSsCell::SetNumber(double number) {
    type = Type::Number;
    data = FormatDoubleInvariant(number, 0, 6);
    return *this;
}

XmlSsCell& XmlSsCell::SetDateTime(std::chrono::milliseconds duration) {
    return SetDateTime(QDate(kFirstYear, 12, 31).startOfDay(Qt::UTC).addMSecs(duration.count()));
}

XmlSsCell& XmlSsCell::SetDateTime(const QDateTime& time) {
    if (time.isValid() && time.date().year() >= kFirstYear) {
        type = Type::DateTime;
        data = time.date().toString(Qt::ISODate) + 'T' + time.time().toString(Qt::ISODateWithMs);
    }
    return *this;
}

XmlSsCell& XmlSsCell::SetStyle(const XmlSsStyle& style) {
    styleId = style.id;
    return *this;
}

CXmlWorkbook::CXmlWorkbook() {
    m_styles.push_back({.id = "Default", .name = "Normal", .vertical = XmlSsStyle::Vertical::Bottom});
}

XmlSsStyle& CXmlWorkbook::AddStyle(XmlSsStyle style) {
    style.id = Format("S%d", m_styles.size() + 1);
    return m_styles.emplace_back(std::move(style));
}

XmlSsWorksheet& CXmlWorkbook::GetWorksheet(int index) {
    if (index >= std::ssize(m_worksheets))
        m_worksheets.resize(index + 1);
    return m_worksheets[index];
}

bool CXmlWorkbook::SetMerge(int worksheet, int row, int column, int across, int down) {
    if (std::min(across, down) < 0 || std::max(across, down) > kMaxMerge)
        return false;
    XmlSsCell& cell = GetWorksheet(worksheet).rows[row][column];
    cell.mergeAcross = across;
    cell.mergeDown = down;
    return true;
}

bool CXmlWorkbook::SaveFile(const QString& path) const {
    CXmlNode root("Workbook");
    root.SetAttribute("xmlns", kSpreadsheetNamespace);
    root.SetAttribute("xmlns:o", kOfficeNamespace);
    root.SetAttribute("xmlns:x", "urn:schemas-microsoft-com:office:excel");
    root.SetAttribute("xmlns:ss", kSpreadsheetNamespace);
    root.SetAttribute("xmlns:html", "http://www.w3.org/TR/REC-html40");
    root.AddChild("DocumentProperties")->SetAttribute("xmlns", kOfficeNamespace);

    CXmlNode& styles = *root.AddChild("Styles");
    for (const XmlSsStyle& style : m_styles)
        WriteStyle(*styles.AddChild("Style"), style);

    int number = 0;
    for (const XmlSsWorksheet& sheet : m_worksheets) {
        ++number;
        CXmlNode& element = *root.AddChild("Worksheet");
        element.SetAttribute("ss:Name", sheet.name.isEmpty() ? Format("Sheet%d", number) : sheet.name);
        WriteTable(*element.AddChild("Table"), sheet);
    }
    return WriteUtf16File(path, kPrologue + root.GetXml() + QChar(0));
}
