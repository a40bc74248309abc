#include "playout/dialogs/CgTitleEventDlg.h"

#include "common/foundation/TimeText.h"
#include "platform/system/Path.h"
#include "playout/app/FileTypes.h"
#include "playout/model/FileNameParser.h"

namespace {

// In the order of their first use.
QStringList CollectParserTags(const QString& path) {
    CFileNameParser parser;
    parser.Load(path);
    QStringList tags;
    for (const ParserTemplate& parserTemplate : parser.GetTemplates()) {
        for (const ParserRule& rule : parserTemplate.rules)
            tags.append(rule.value);
    }
    tags.removeDuplicates();
    return tags;
}

QString DescribeParserTags(const QString& path) {
    if (path.isEmpty())
        return {};
    const QStringList tags = CollectParserTags(path);
    if (tags.isEmpty())
        return "There are no Tags!";
    QString text = "Tags used in this filename parser:\n";
    for (const QString& tag : tags) {
        if (tag != ParserRule::kSeparator && tag != ParserRule::kNone)
            text += tag + (tag == tags.back() ? "." : ", ");
    }
    return text;
}

} // namespace

CCgTitleEventDlg::CCgTitleEventDlg(CgTitle title, std::optional<QString> parserFile)
    : CEditDlg("CG Title Event", {256, parserFile ? 236 : 144}), m_cgTitle(std::move(title)),
      m_parserFile(std::move(parserFile)) {}

void CCgTitleEventDlg::CreateControls() {
    AddLabel("CG file:", {4, 4, 150, 20});
    AddPathField(kFile, m_cgTitle.file, {4, 24, 190, 20});
    AddButton(kBrowse, "Browse", {196, 24, 55, 20}, [this] { BrowseForLayout(kFile); });
    AddLabel("Target plane", {4, 46, 68, 20});
    AddPlaneButton(kPlane, m_cgTitle.plane, {74, 46, 70, 20});
    AddSecondsEdit(kStart, "Start after", m_cgTitle.start, 68);
    AddSecondsEdit(kDuration, "Duration", m_cgTitle.duration, 90);
    if (m_parserFile)
        CreateParserControls();
}

void CCgTitleEventDlg::AddSecondsEdit(int id, const QString& label, int64_t time, int y) {
    AddLabel(label, {4, y, 68, 20});
    AddEdit(id, QString::number(std::max<int64_t>(time / 1000, 0)), {74, y, 25, 20},
            EditStyle::Number | EditStyle::Right);
    AddLabel("s", {102, y, 50, 20});
}

void CCgTitleEventDlg::CreateParserControls() {
    AddLabel({}, {4, 117, GetWidth() - 12, 2}, StaticStyle::EtchedLine);
    AddLabel("Filename parser file:", {4, 123, 150, 20});
    AddPathField(kParser, *m_parserFile, {4, 143, 190, 20});
    AddButton(kBrowseParser, "Browse", {196, 143, 55, 20}, [this] { BrowseForParser(); });
    AddLabel({}, {4, 165, 245, 44}, StaticStyle::Left, kTags);
    BindCommand(kParser, CommandCode::EditChange, [this] { ShowParserTags(); });
    ShowParserTags();
}

void CCgTitleEventDlg::BrowseForParser() {
    QString path = GetDlgItemText(kParser);
    if (QString folder = ExtractFolder(path); CFileTypes::OpenFileNameParser(path, folder, this))
        SetDlgItemText(kParser, path);
}

void CCgTitleEventDlg::ShowParserTags() {
    SetDlgItemText(kTags, DescribeParserTags(GetDlgItemText(kParser)));
}

void CCgTitleEventDlg::OnOK() {
    m_cgTitle.file = GetDlgItemText(kFile);
    m_cgTitle.start = HmsToMs(0, 0, GetDlgItemInt(kStart));
    m_cgTitle.duration = HmsToMs(0, 0, GetDlgItemInt(kDuration));
    if (m_parserFile)
        m_parserFile = GetDlgItemText(kParser);
    EndDialog(kIdOk);
}
