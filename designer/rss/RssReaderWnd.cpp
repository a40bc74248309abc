#include "designer/rss/RssReaderWnd.h"

#include "common/dialogs/AboutDlg.h"
#include "common/foundation/NumberText.h"
#include "common/kit/ControlHelpers.h"
#include "common/kit/MkStatic.h"
#include "common/kit/WndLayout.h"
#include "designer/base/DesignerHelpers.h"

namespace {

constexpr int kPollTimer = 1;
constexpr int kPollMs = 1000;
constexpr int kAboutCommand = 16;

constexpr char kGoField[] = "GO";
constexpr char kNameField[] = "Name";

QString FormatPeriod(std::chrono::seconds period) {
    const double seconds = double(period.count());
    if (seconds < 60)
        return Format("Every %s sec.", FormatDoubleMax2(seconds));
    if (seconds < 3600)
        return Format("Every %s min.", FormatDoubleMax2(seconds / 60));
    return Format("Every %s hr.", FormatDoubleMax2(seconds / 3600));
}

// Setting an edit's text drops its selection, which the operator may be about to copy.
void ShowText(CWnd& window, int id, const QString& text) {
    if (window.GetDlgItemText(id) != text)
        window.SetDlgItemText(id, text);
}

} // namespace

const QStringList CRssReaderWnd::kOutputKindNames = {"No Output", "Single Txt", "Multi Txt", "XML File"};

CRssReaderWnd::CRssReaderWnd(const QString& programFolder) : m_programFolder(programFolder) {
    m_windowSize = {740, 480};
    m_style = Style::MainWindow | Style::Visible;

    const RssConfiguration configuration = LoadRssConfiguration(programFolder);
    m_keepsDamagedFile = configuration.damaged;
    for (const RssSettings& settings : configuration.sources)
        m_sources.push_back(std::make_unique<CRssFetchThread>(settings));

    m_sourceTable.AddByteColumn(kGoField);
    m_sourceTable.AddTextColumn(kNameField);
    for (const char* field : {"Channel", "Title", "Text"})
        m_itemTable.AddTextColumn(field);
}

CRssReaderWnd::~CRssReaderWnd() {
    DestroyWindow();
    for (const auto& source : m_sources)
        source->RequestStop();
}

void CRssReaderWnd::OnInitDialog() {
    SetWindowText("RSS Reader");
    SetMinTrackSize({330, 230});
    AppendSystemMenu("&About...", kAboutCommand);

    m_toolBar.Create(this, {}, 0, kToolBar, ToolBarFlag::Gradient | ToolBarFlag::OneLine);
    m_toolBar.AddCheckButton(kAdd, "Add");
    m_toolBar.AddCheckButton(kChange, "Chg");
    m_toolBar.AddCheckButton(kDelete, "Del");
    m_itemToolBar.Create(this, {}, 0, kItemToolBar, ToolBarFlag::Gradient | ToolBarFlag::OneLine);
    CreateFields();
    CreateGrids();
    BindCommands();
    Poll();
    SetTimer(kPollTimer, kPollMs);
}

void CRssReaderWnd::CreateGrids() {
    using namespace GridColumnFlags;
    m_itemGrid.SetOptions(GridOptions::NoRowHeader | GridOptions::NoSorting);
    m_itemGrid.Create(this, kItemGrid);
    m_itemGrid.SetRowSource(&m_itemTable);
    m_itemGrid.AddColumn("Channel", {}, Left, 100);
    m_itemGrid.AddColumn("Title", {}, Left, 160);
    m_itemGrid.AddColumn("Text", {}, Left, 160);
    m_itemGrid.Reload();

    m_sourceGrid.SetOptions(GridOptions::Editable | GridOptions::NoRowHeader | GridOptions::NoSorting);
    m_sourceGrid.Create(this, kSourceGrid);
    m_sourceGrid.SetRowSource(&m_sourceTable);
    m_sourceGrid.AddColumn(kGoField, {}, CheckBox | Center | FixedWidth, 24);
    m_sourceGrid.AddColumn(kNameField, {}, ReadOnly | FixedWidth, 196);
    m_sourceGrid.Reload();
}

void CRssReaderWnd::CreateFields() {
    constexpr uint32_t kLabel = Style::VisibleChild | StaticStyle::VCenter | StaticStyle::Center;
    constexpr uint32_t kReadout = kLabel | Style::Border;
    CreateMkButtonUnsized("Source", Style::TabChild, this, kSourceButton);
    CreateEditChild({}, Style::TabChild | EditStyle::ReadOnly | EditStyle::MultiLine, this, kLinkEdit);
    CreateStaticControlUnsized("Updated", kLabel, this, kUpdatedLabel);
    CreateMkStatic({}, kReadout, 0, 0, 1, 1, this, kUpdateTime);
    CreateMkStatic({}, kReadout, 0, 0, 1, 1, this, kStatus);
    CreateStaticControlUnsized("Refresh", kLabel, this, kRefreshLabel);
    CreateMkButtonUnsized({}, Style::TabChild, this, kPeriodButton);
    CreateMkButtonUnsized("Output", Style::TabChild, this, kOutputButton);
    CreateEditChild({}, Style::TabChild | EditStyle::ReadOnly, this, kLocationEdit);
    CreateMkButtonUnsized({}, Style::TabChild, this, kOutputKindButton);
    CreateMkButtonUnsized("Setup", Style::TabChild, this, kSetupButton);
}

void CRssReaderWnd::OnSize(int width, int height) {
    CWndLayout layout(this);
    layout.AddItem(kToolBar, 0, 0, 242, 20);
    layout.AddItem(kItemToolBar, 242, 0, width - 242, 20);
    layout.AddItem(kSourceGrid, 0, 20, 240, height - 148);
    layout.AddItem(kItemGrid, 242, 20, width - 242, height - 20);
    layout.AddItem(kSourceButton, 0, height - 126, 46, 20);
    layout.AddItem(kLinkEdit, 48, height - 126, 192, 36);
    layout.AddItem(kUpdatedLabel, 0, height - 88, 46, 20);
    layout.AddItem(kUpdateTime, 48, height - 88, 112, 20);
    layout.AddItem(kStatus, 162, height - 88, 78, 20);
    layout.AddItem(kRefreshLabel, 0, height - 66, 46, 20);
    layout.AddItem(kPeriodButton, 48, height - 66, 112, 20);
    layout.AddItem(kOutputButton, 0, height - 44, 46, 20);
    layout.AddItem(kLocationEdit, 48, height - 44, 192, 20);
    layout.AddItem(kOutputKindButton, 0, height - 22, 70, 20);
    layout.AddItem(kSetupButton, 72, height - 22, 46, 20);
}

void CRssReaderWnd::OnDestroy() {
    // Only names that the feeds have brought are unsaved here; a failure to save a change was reported when it was
    // made.
    if (!m_keepsDamagedFile)
        static_cast<void>(SaveConfiguration());
    CWDlgClass::OnDestroy();
}

void CRssReaderWnd::OnTimer(int) {
    Poll();
}

void CRssReaderWnd::OnSysCommand(int) {
    AboutBox(this);
}

intptr_t CRssReaderWnd::OnNotify(NotifyHeader& record) {
    auto* const notice = record.As<GridNotify>();
    if (!notice || notice->id != kSourceGrid)
        return 0;
    if (notice->code == GridNotify::kToggling) {
        CRssFetchThread& source = *m_sources.at(size_t(notice->row));
        source.SetEnabled(!source.IsEnabled());
        notice->allow = false;
        Poll();
    } else if (notice->code == GridNotify::kCurrentCellChanged) {
        Poll();
    }
    return 0;
}

std::optional<CVariant> CRssReaderWnd::GetTableCell(int row, const QString& column) const {
    const CRssFetchThread& source = *m_sources[size_t(row)];
    if (column == kGoField)
        return CVariant::FromInteger(VarType::UI1, source.IsEnabled());
    const RssSettings settings = source.GetSettings();
    return CVariant(settings.name.isEmpty() ? settings.link : settings.name);
}

CRssFetchThread* CRssReaderWnd::GetCurrentSource() const {
    const int row = m_sourceGrid.GetCurrentRow();
    return row >= 0 && row < GetTableRowCount() ? m_sources[size_t(row)].get() : nullptr;
}

void CRssReaderWnd::Poll() {
    m_sourceGrid.Invalidate();
    FillItemGrid();
    UpdateFields();
}

void CRssReaderWnd::FillItemGrid() {
    const CRssFetchThread* const source = GetCurrentSource();
    const std::shared_ptr<const RssFeed> feed = source ? source->GetFeed() : nullptr;
    if (std::exchange(m_shownFeed, feed) == feed)
        return;
    m_itemTable.ClearRows();
    for (const RssChannel& channel : feed ? std::span(feed->channels) : std::span<const RssChannel>()) {
        for (const RssItem& item : channel.items) {
            m_itemTable.AddNew();
            m_itemTable.SetText("Channel", channel.title);
            m_itemTable.SetText("Title", item.title);
            m_itemTable.SetText("Text", item.description);
            m_itemTable.Update();
        }
    }
    m_itemGrid.Reload();
}

void CRssReaderWnd::UpdateFields() {
    const CRssFetchThread* const source = GetCurrentSource();
    const RssSettings settings = source ? source->GetSettings() : RssSettings();
    const RssOutput& output = settings.output;
    const bool writesXml = output.kind == RssOutputKind::XmlFile;

    m_toolBar.EnableButton(kChange, source);
    m_toolBar.EnableButton(kDelete, source);
    for (const int id : {kSourceButton, kPeriodButton, kOutputKindButton})
        EnableDlgItem(this, id, source);
    EnableDlgItem(this, kOutputButton, source && !writesXml);
    EnableDlgItem(this, kSetupButton, writesXml || output.kind == RssOutputKind::SingleText);

    ShowText(*this, kLinkEdit, settings.link);
    ShowText(*this, kUpdateTime, source ? source->GetUpdateTime().Format() : QString());
    ShowText(*this, kStatus, source ? RssStatusText(source->GetStatus()) : QString());
    ShowText(*this, kPeriodButton, source ? FormatPeriod(settings.period) : QString());
    ShowText(*this, kLocationEdit, writesXml ? output.xmlFile : output.folder);
    ShowText(*this, kOutputKindButton, kOutputKindNames[int(output.kind)]);
}

bool CRssReaderWnd::SaveConfiguration() const {
    std::vector<RssSettings> settings;
    for (const auto& source : m_sources)
        settings.push_back(source->GetSettings());
    return SaveRssConfiguration(m_programFolder, settings);
}

void CRssReaderWnd::ListChanged() {
    m_keepsDamagedFile = false;
    m_sourceGrid.Reload();
    Poll();
    if (!SaveConfiguration())
        ErrorBox(this, Format("Error saving file %s", GetRssConfigurationPath(m_programFolder)));
}
