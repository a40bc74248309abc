#include "playout/parser/FileNameParserDlg.h"

#include "common/tree/NameValueList.h"
#include "platform/system/Path.h"
#include "common/kit/MkEdit.h"
#include "playout/app/CommandMenu.h"
#include "playout/app/FileTypes.h"
#include "playout/app/MainIni.h"
#include "playout/app/MessageBoxes.h"
#include "playout/parser/TagSettingsDlg.h"
#include "playout/view/ProgramView.h"
#include "playout/window/PlayoutMainWnd.h"

#include <QRandomGenerator>

namespace {

constexpr CSize kClientSize = {419, 404};
constexpr ColorRef kFrameColor = 0x969696;

// The tags that a rule may fill, in the order of the tag menu.
constexpr const char* kTagNames[] = {"Title", "Category", "Star",     "Note",     "TapeID",
                                     "UserBits", "ReferenceCode", "None", "SEPARATOR"};

struct SeparatorBox {
    CFileNameParserDlg::ControlId id;
    char digit;
    const char* text;
};

constexpr SeparatorBox kSeparatorBoxes[] = {
    {CFileNameParserDlg::kDashSeparator, '1', "-"},
    {CFileNameParserDlg::kUnderscoreSeparator, '2', "_"},
    {CFileNameParserDlg::kDoubleUnderscoreSeparator, '3', "__"},
    {CFileNameParserDlg::kHashSeparator, '4', "#"},
};

const SeparatorBox& FindSeparatorBox(int id) {
    return *std::ranges::find(kSeparatorBoxes, id, &SeparatorBox::id);
}

// The chosen tag, or nothing.
std::optional<QString> ChooseTag(const std::function<void(const CCommandMenu&)>& run) {
    std::optional<QString> chosen;
    CCommandMenu menu;
    for (const char* name : kTagNames)
        menu.Add(name, [&chosen, name] { chosen = name; });
    run(menu);
    return chosen;
}

QString ShownLength(int32_t length) {
    return QString::number(std::max(length, 0));
}

} // namespace

CFileNameParserDlg::CFileNameParserDlg(QString path)
    : CSetupDlg("Filename Parser", kClientSize), m_path(std::move(path)) {}

// The window -----------------------------------------------------------------------------------------------------------

void CFileNameParserDlg::CreateControls() {
    const int w = GetWidth();
    m_toolBar.CreateAt(this, 0, 0, w, 20, {}, 0, kToolBar, ToolBarFlag::OneLine);
    m_toolBar.AddCheckButton(kNew, "New");
    m_toolBar.AddCheckButton(kOpen, "Open");
    m_toolBar.AddCheckButton(kSaveAs, "Save As");
    BindCommand(kNew, [this] { New(); });
    BindCommand(kOpen, [this] { Open(); });
    BindCommand(kSaveAs, [this] { SaveAs(); });

    AddCheckBox(kActive, "Activate this template", {4, 25, 125}, false);
    AddCheckBox(kStrict, "Use strict rule when parsing the file", {w - 192, 25, 190}, false);
    AddLabel("Filename example:", {4, 51, 140, 18});
    AddEdit(kExample, {}, {4, 69, w - 100}, EditStyle::AutoHScroll | EditStyle::ReadOnly);
    AddButton(kChooseFile, "Choose file", {w - 94, 69, 90}, [this] { ChooseExample(); });

    m_list.Create(this, kRules, {4, 106, 234, 266});
    m_list.AddColumn(CMRulePartList::kTag, "Tags", ColumnFormat::Left | ColumnFormat::Fixed, 80);
    m_list.AddColumn(CMRulePartList::kValue, "Parsed value", ColumnFormat::Left | ColumnFormat::Fixed, 150);
    AddButton(kAddRule, "+", {4, 266, 115, 16}, [this] { AddRule(); });
    AddButton(kRemoveRule, "-", {119, 266, 115, 16}, [this] { RemoveRule(); });

    AddLabel("Separators", {247, 106, 65, 20}, kCenteredLabel);
    AddSeparatorBox(kDashSeparator, "-", {275, 126, 50});
    AddSeparatorBox(kHashSeparator, "#", {340, 126, 50});
    AddSeparatorBox(kUnderscoreSeparator, "_", {275, 148, 50});
    AddSeparatorBox(kDoubleUnderscoreSeparator, "__", {340, 148, 50});

    const auto typed = [this] { OnFieldTyped(); };
    AddLabel("Append:", {240, 209, 40});
    AddLiveEdit(kAppend, {}, {285, 205, 90}, EditStyle::AutoHScroll, typed);
    AddLabel("at end.", {380, 209, 40});
    AddButton(kTagSettings, "Set settings for this Tag", {240, 245, w - 244}, [this] { EditTagSettings(); });

    constexpr uint32_t kLength = EditStyle::Number | EditStyle::Right;
    AddButton(kVariableLength, "Variable length", {11, 290, 95}, [this] { ToggleLengthMode(true); },
              ButtonStyle::CheckBox | ButtonStyle::Left | ButtonStyle::VCenter);
    AddLabel("Minimum:", {20, 322, 50});
    AddLiveEdit(kMinimum, "0", {75, 318, 50}, kLength, typed);
    AddLabel("Pad symbol", {140, 320, 60});
    AddLabel("Maximum:", {20, 344, 50});
    AddLiveEdit(kMaximum, "0", {75, 340, 50}, kLength, typed);
    AddLiveEdit(kPadSymbol, {}, {140, 340, 75}, EditStyle::AutoHScroll, typed);
    AddButton(kFixedLength, "Fixed length", {247, 290, 83}, [this] { ToggleLengthMode(false); },
              ButtonStyle::CheckBox | ButtonStyle::Left | ButtonStyle::VCenter);
    AddLabel("Total length:", {256, 322, 60});
    AddLiveEdit(kTotal, "0", {321, 318, 50}, kLength, typed);
    Load();
}

void CFileNameParserDlg::CreateClosingButtons() {
    CSetupDlg::CreateClosingButtons();
    GotoDlgCtrl(&m_list);
}

void CFileNameParserDlg::AddSeparatorBox(int id, const QString& text, Box box) {
    AddCheckBox(id, text, box, false, [this, id] { ToggleSeparator(id); });
}

void CFileNameParserDlg::OnPaint(CDC& dc) {
    const int w = GetWidth();
    dc.DrawLine({0, 97}, {w, 97}, kFrameColor);
    dc.FrameRect({240, 114, w - 6, 176}, kFrameColor);
    dc.FrameRect({4, 300, 232, 370}, kFrameColor);
    dc.FrameRect({240, 300, w - 6, 370}, kFrameColor);
}

void CFileNameParserDlg::OnDestroy() {
    m_list.DeleteAllItems();
    CSetupDlg::OnDestroy();
}

void CFileNameParserDlg::ShowTitle() {
    SetWindowText("Filename Parser - " + m_templateName);
}

// Loading --------------------------------------------------------------------------------------------------------------

void CFileNameParserDlg::Load() {
    m_currentRule = -1;
    EnableDlgItem(this, kRemoveRule, false);
    m_list.DeleteAllItems();
    m_templateName = kNewTemplateName;
    m_separators = "1234";
    m_parser = {};
    if (!m_path.isEmpty())
        m_parser.Load(m_path);
    if (m_parser.GetTemplates().empty()) {
        m_parser.GetTemplates().push_back({.name = m_templateName, .active = false, .strict = true, .separators = "1234"});
    } else {
        m_templateName = GetTemplate().name;
        m_separators = GetTemplate().separators;
        for (const ParserRule& rule : GetRules())
            m_list.AddItem(rule.value, {});
    }
    ShowTitle();
    for (const SeparatorBox& box : kSeparatorBoxes)
        CheckDlgButton(box.id, m_separators.contains(box.digit));
    CheckDlgButton(kActive, GetTemplate().active);
    CheckDlgButton(kStrict, GetTemplate().strict);
    EnableTagControls(false);
    RefreshPreview();
    m_modified = false;
}

// The fields of a rule -------------------------------------------------------------------------------------------------

void CFileNameParserDlg::EnableTagControls(bool on) {
    for (const int id : {kTagSettings, kVariableLength, kFixedLength, kAppend})
        EnableDlgItem(this, id, on);
    if (on)
        return;
    EnableVariableFields(false);
    EnableFixedFields(false);
    ShowText(kAppend, {});
}

void CFileNameParserDlg::EnableVariableFields(bool on) {
    for (const int id : {kMinimum, kMaximum, kPadSymbol})
        EnableDlgItem(this, id, on);
    if (on)
        return;
    ShowText(kMinimum, "0");
    ShowText(kMaximum, "0");
    ShowText(kPadSymbol, {});
}

void CFileNameParserDlg::EnableFixedFields(bool on) {
    EnableDlgItem(this, kTotal, on);
    if (!on)
        ShowText(kTotal, "0");
}

void CFileNameParserDlg::ShowRule(int index) {
    EnableDlgItem(this, kRemoveRule, true);
    CommitRule();
    m_currentRule = index;
    const ParserRule& rule = GetRules()[size_t(index)];
    EnableTagControls(!rule.IsSeparator());
    const bool variable = rule.min != 0 || rule.max != 0;
    CheckDlgButton(kVariableLength, variable);
    EnableVariableFields(variable);
    CheckDlgButton(kFixedLength, rule.total != 0);
    EnableFixedFields(rule.total != 0);
    // Shown after the switches, which empty the fields that they turn off, so that no commit loses a value.
    ShowText(kMinimum, ShownLength(rule.min));
    ShowText(kMaximum, ShownLength(rule.max));
    ShowText(kTotal, ShownLength(rule.total));
    ShowText(kPadSymbol, rule.padSymbol);
    ShowText(kAppend, rule.append);
    Highlight();
}

void CFileNameParserDlg::ShowNoRule() {
    EnableDlgItem(this, kRemoveRule, false);
    m_currentRule = -1;
}

void CFileNameParserDlg::CommitRule() {
    if (m_currentRule < 0 || m_currentRule >= std::ssize(GetRules()))
        return;
    ParserRule& rule = GetRules()[size_t(m_currentRule)];
    ParserRule edited = rule;
    edited.min = GetDlgItemText(kMinimum).toInt();
    edited.max = std::max(GetDlgItemText(kMaximum).toInt(), edited.min);
    edited.total = GetDlgItemText(kTotal).toInt();
    edited.append = GetDlgItemText(kAppend);
    edited.padSymbol = GetDlgItemText(kPadSymbol);
    if (edited == rule)
        return;
    rule = edited;
    RefreshPreview();
    SetModified();
}

void CFileNameParserDlg::CommitTemplate() {
    ParserTemplate& pattern = GetTemplate();
    ParserTemplate edited = pattern;
    edited.name = m_templateName;
    edited.active = IsDlgButtonChecked(kActive);
    edited.strict = IsDlgButtonChecked(kStrict);
    edited.separators = m_separators;
    if (edited == pattern)
        return;
    pattern = std::move(edited);
    RefreshPreview();
    SetModified();
}

void CFileNameParserDlg::OnFieldTyped() {
    CommitRule();
    CommitTemplate();
}

// Commands -------------------------------------------------------------------------------------------------------------

void CFileNameParserDlg::AddRule() {
    const std::optional<QString> tag =
        ChooseTag([this](const CCommandMenu& menu) { menu.RunUnder(*GetDlgItem(kAddRule)); });
    if (!tag)
        return;
    CommitRule();
    m_currentRule = -1;
    m_list.AddItem(*tag, {});
    GetRules().push_back({.value = *tag});
    RefreshPreview();
    EnableDlgItem(this, kRemoveRule, false);
    for (const int id : {kMinimum, kMaximum, kTotal})
        ShowText(id, "0");
    ShowText(kPadSymbol, {});
    ShowText(kAppend, {});
    SetModified();
}

void CFileNameParserDlg::RemoveRule() {
    if (m_currentRule < 0 || m_currentRule >= std::ssize(GetRules()))
        return;
    m_list.DeleteItem(m_currentRule);
    GetRules().erase(GetRules().begin() + m_currentRule);
    RefreshPreview();
    ShowNoRule();
    EnableTagControls(false);
    SetModified();
}

void CFileNameParserDlg::RetagRule(int row, CPoint screenPoint) {
    const std::optional<QString> tag =
        ChooseTag([screenPoint](const CCommandMenu& menu) { menu.RunAt(screenPoint); });
    ParserRule& rule = GetRules()[size_t(row)];
    if (!tag || *tag == rule.value)
        return;
    rule = {.value = *tag};
    m_list.SetItem(row, *tag, {});
    EnableTagControls(false);
    for (const int id : {kVariableLength, kFixedLength}) {
        CheckDlgButton(id, false);
        EnableDlgItem(this, id, !rule.IsSeparator());
    }
    SetModified();
    Highlight();
    RefreshPreview();
}

void CFileNameParserDlg::EditTagSettings() {
    if (m_currentRule < 0 || m_currentRule >= std::ssize(GetRules()) || GetRules()[size_t(m_currentRule)].IsSeparator())
        return;
    ParserRule& rule = GetRules()[size_t(m_currentRule)];
    CTagSettingsDlg dialog;
    dialog.m_settings = rule.extras;
    if (dialog.RunModal(this) != kIdOk || dialog.m_settings == rule.extras)
        return;
    rule.extras = dialog.m_settings;
    RefreshPreview();
    SetModified();
}

void CFileNameParserDlg::ToggleSeparator(int id) {
    const QChar digit = FindSeparatorBox(id).digit;
    if (IsDlgButtonChecked(id))
        m_separators.append(digit);
    else
        m_separators.remove(digit);
    CommitTemplate();
}

void CFileNameParserDlg::ToggleLengthMode(bool variable) {
    const int box = variable ? kVariableLength : kFixedLength;
    const auto enableOwn = variable ? &CFileNameParserDlg::EnableVariableFields : &CFileNameParserDlg::EnableFixedFields;
    const bool on = !IsDlgButtonChecked(box);
    CheckDlgButton(box, on);
    (this->*enableOwn)(on);
    if (!on)
        return;
    // The two modes exclude each other.
    CheckDlgButton(variable ? kFixedLength : kVariableLength, false);
    variable ? EnableFixedFields(false) : EnableVariableFields(false);
}

void CFileNameParserDlg::ChooseExample() {
    QString path;
    if (!g_FileTypes.OpenClip(path, this) || path.isEmpty())
        return;
    m_exampleFile = ExtractFileTitle(path);
    ShowText(kExample, m_exampleFile);
    RefreshPreview();
}

void CFileNameParserDlg::ClearExample() {
    m_exampleFile.clear();
    ShowText(kExample, {});
    RefreshPreview();
}

// The preview ----------------------------------------------------------------------------------------------------------

QString CFileNameParserDlg::MakeExampleName() const {
    QStringList separators;
    for (const SeparatorBox& box : kSeparatorBoxes) {
        if (IsDlgButtonChecked(box.id))
            separators.append(box.text);
    }
    QString name;
    for (const ParserRule& rule : m_parser.GetTemplates().front().rules) {
        if (!rule.IsSeparator())
            name += rule.value;
        else if (!separators.isEmpty())
            name += separators[QRandomGenerator::global()->bounded(int(separators.size()))];
    }
    return name;
}

void CFileNameParserDlg::RefreshPreview() {
    if (m_exampleFile.isEmpty())
        ShowText(kExample, MakeExampleName());
    CNameValueList values;
    m_parser.Match(GetDlgItemText(kExample), values, CFileNameParser::Mode::Preview);
    m_list.SetValues(values);
}

void CFileNameParserDlg::Highlight() {
    const QString example = GetDlgItemText(kExample);
    if (example.isEmpty() || m_currentRule < 0 || m_currentRule >= m_list.GetPartCount())
        return;
    const CFileNameParser::RuleSpan span = m_parser.FindRuleSpan(example, m_currentRule, 0);
    auto* const edit = GetDlgItem<CMkEdit>(kExample);
    edit->SetFocus();
    edit->SetSel(span.start, span.end); // which scrolls the range into view
}

// The rule list --------------------------------------------------------------------------------------------------------

intptr_t CFileNameParserDlg::OnNotify(NotifyHeader& record) {
    if (const auto* list = record.As<CxListNotifyInfo>(); list && record.id == kRules)
        OnListNotify(*list);
    return CSetupDlg::OnNotify(record);
}

void CFileNameParserDlg::OnListNotify(const CxListNotifyInfo& record) {
    const bool onRow = record.index >= 0 && record.index < m_list.GetPartCount();
    switch (record.code) {
    case CxListNotifyCode::SelectionChanged:
        return onRow ? ShowRule(record.index) : ShowNoRule();
    case CxListNotifyCode::DoubleClick:
        return Highlight();
    case CxListNotifyCode::RightButtonDown:
        if (onRow)
            m_list.SelectOnly(record.index);
        return;
    case CxListNotifyCode::RightButtonUp:
        if (onRow && record.row == record.index)
            RetagRule(record.index, record.screenPoint);
        return;
    default:
        return;
    }
}

bool CFileNameParserDlg::PreTranslateMessage(const InputMessage& message) {
    const bool erases = message.kind == InputKind::KeyDown && (message.key == Key::Back || message.key == Key::Delete);
    if (!erases || GetFocus() != GetDlgItem(kExample))
        return CSetupDlg::PreTranslateMessage(message);
    ClearExample();
    return true;
}

// Saving ---------------------------------------------------------------------------------------------------------------

bool CFileNameParserDlg::Save() {
    CommitRule();
    m_list.ClearSelection();
    m_list.Refresh();
    ShowNoRule();
    EnableTagControls(false);
    CommitTemplate();
    if (!m_parser.Save(m_path)) {
        ReportSaveFailure(this, m_path);
        return false;
    }
    m_modified = false;
    return true;
}

bool CFileNameParserDlg::SaveAs() {
    QString path = m_path;
    QString folder = GetStartFolder();
    if (!CFileTypes::SaveFileNameParserAs(path, folder, this))
        return false;
    m_templateName = ExtractFileTitle(path);
    ShowTitle();
    m_path = path;
    return Save();
}

QString CFileNameParserDlg::GetStartFolder() const {
    return m_path.isEmpty() ? GetPlayoutFolder() : ExtractFolder(m_path);
}

bool CFileNameParserDlg::MayDropChanges() {
    if (!m_modified)
        return true;
    switch (AskYesNoCancel(this, "Do you want to save the current Filename parser?")) {
    case kIdYes:
        return SaveChanges();
    case kIdNo:
        return true;
    default:
        return false;
    }
}

void CFileNameParserDlg::New() {
    if (!MayDropChanges())
        return;
    m_path.clear();
    Load();
}

void CFileNameParserDlg::Open() {
    if (!MayDropChanges())
        return;
    QString path = m_path;
    QString folder = GetStartFolder();
    if (!CFileTypes::OpenFileNameParser(path, folder, this))
        return;
    m_path = path;
    Load();
}

void CFileNameParserDlg::OnOK() {
    CommitRule();
    CommitTemplate();
    if (m_path.isEmpty()) {
        if (!m_modified)
            return EndDialog(kIdCancel);
        switch (AskYesNoCancel(this, "Do you want to save the current Filename parser?")) {
        case kIdYes:
            if (!SaveAs())
                return;
            break;
        case kIdNo:
            return EndDialog(kIdCancel);
        default:
            return;
        }
    } else if (!Save()) {
        return;
    }
    WriteMainIniString("FnP", "Target", m_path);
    g_FileNameParserPath = m_path;
    g_FileNameParser.Load(m_path);
    EndDialog(kIdOk);
}

void EditFileNameParser(CPlayoutMainWnd& window) {
    if (CFileNameParserDlg(g_FileNameParserPath).RunModal(&window) != kIdOk)
        return;
    for (CProgramView* view : window.GetViews()) {
        CBlockItem& program = view->GetProgram();
        {
            const CItemLock lock(program);
            for (int index = 0; CPlayItem* item = program.GetItem(index); ++index) {
                if (auto* const playlist = item->As<CBlockItem>())
                    playlist->ApplyDefaultParser();
            }
        }
        view->RedrawLists();
    }
}
