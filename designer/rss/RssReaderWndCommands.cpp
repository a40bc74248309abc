// What the RSS reader's buttons do.

#include "common/kit/ControlHelpers.h"
#include "common/kit/MkMessageBox.h"
#include "common/kit/PopupMenu.h"
#include "designer/rss/OutputDialogs.h"
#include "designer/rss/RssReaderWnd.h"

namespace {

struct PeriodChoice {
    const char* text; // null for a separator
    int seconds;
};

constexpr PeriodChoice kPeriods[] = {
    {" 1 sec", 1},       {"10 sec", 10},   {"30 sec", 30},   {}, //
    {" 1 min", 60},      {"10 min", 600},  {"30 min", 1800}, {}, //
    {" 1 hr", 3600},     {" 6 hr", 21600}, {"12 hr", 43200}, {}, //
    {"once/day", 86400},
};

} // namespace

void CRssReaderWnd::BindCommands() {
    const auto bind = [this](int id, void (CRssReaderWnd::*command)(CRssFetchThread&)) {
        BindCommand(id, [this, command] {
            if (CRssFetchThread* source = GetCurrentSource())
                (this->*command)(*source);
        });
    };
    BindCommand(kAdd, [this] { AddSource(); });
    bind(kChange, &CRssReaderWnd::ChangeLink);
    bind(kDelete, &CRssReaderWnd::DeleteSource);
    bind(kSourceButton, &CRssReaderWnd::ChangeLink);
    bind(kPeriodButton, &CRssReaderWnd::ChoosePeriod);
    bind(kOutputButton, &CRssReaderWnd::ChooseFolder);
    bind(kOutputKindButton, &CRssReaderWnd::ChooseOutputKind);
    bind(kSetupButton, &CRssReaderWnd::SetUpOutput);
}

void CRssReaderWnd::Change(CRssFetchThread& source, const std::function<void(RssSettings&)>& edit) {
    source.EditSettings(edit);
    ListChanged();
}

void CRssReaderWnd::AddSource() {
    RssSettings settings;
    if (!AskRssLink(this, settings.link))
        return;
    m_sources.push_back(std::make_unique<CRssFetchThread>(settings));
    ListChanged();
    m_sourceGrid.SetCurCell(1, GetTableRowCount() - 1);
}

void CRssReaderWnd::DeleteSource(CRssFetchThread& source) {
    constexpr uint32_t kFlags = MessageFlag::YesNo | MessageFlag::IconWarning | MessageFlag::DefaultSecond;
    if (MkMessageBox(this, "Are you sure to delete RSS source?", "Confirm deletion", kFlags) != kIdYes)
        return;
    std::erase_if(m_sources, [&](const auto& each) { return each.get() == &source; });
    ListChanged();
}

void CRssReaderWnd::ChangeLink(CRssFetchThread& source) {
    QString link = source.GetSettings().link;
    if (AskRssLink(this, link))
        Change(source, [&](RssSettings& settings) { settings.link = link; });
}

void CRssReaderWnd::ChoosePeriod(CRssFetchThread& source) {
    CMPopupMenu menu;
    for (const PeriodChoice& choice : kPeriods) {
        if (choice.text)
            menu.AddCheckItem(choice.text, choice.seconds, choice.seconds == source.GetSettings().period.count());
        else
            menu.AddSeparator();
    }
    if (const int seconds = menu.TrackBelowItem(this, kPeriodButton))
        Change(source, [&](RssSettings& settings) { settings.period = std::chrono::seconds(seconds); });
}

void CRssReaderWnd::ChooseFolder(CRssFetchThread& source) {
    QString folder = source.GetSettings().output.folder;
    if (folder.isEmpty())
        folder = m_programFolder;
    if (BrowseForFolder(folder, "Set Output Folder"))
        Change(source, [&](RssSettings& settings) { settings.output.folder = folder; });
}

void CRssReaderWnd::ChooseOutputKind(CRssFetchThread& source) {
    CMPopupMenu menu;
    for (int kind = 0; kind < kOutputKindNames.size(); ++kind)
        menu.AddCheckItem(kOutputKindNames[kind], kind + 1, RssOutputKind(kind) == source.GetSettings().output.kind);
    if (const int choice = menu.TrackBelowItem(this, kOutputKindButton))
        Change(source, [&](RssSettings& settings) { settings.output.kind = RssOutputKind(choice - 1); });
}

void CRssReaderWnd::SetUpOutput(CRssFetchThread& source) {
    const RssOutputKind kind = source.GetSettings().output.kind;
    if (kind == RssOutputKind::SingleText)
        SetUpTextOutput(source);
    else if (kind == RssOutputKind::XmlFile)
        SetUpXmlOutput(source);
}

void CRssReaderWnd::SetUpTextOutput(CRssFetchThread& source) {
    CTextOutputDlg dialog;
    dialog.m_link = source.GetSettings().link;
    dialog.m_filter = source.GetSettings().output.filter;
    if (dialog.RunModal(this) != kIdOk)
        return;
    Change(source, [&](RssSettings& settings) {
        settings.link = dialog.m_link;
        settings.output.filter = dialog.m_filter;
    });
}

void CRssReaderWnd::SetUpXmlOutput(CRssFetchThread& source) {
    CXmlOutputDlg dialog;
    dialog.m_link = source.GetSettings().link;
    dialog.m_destination = source.GetSettings().output.xmlFile;
    // Out of the way of the work area, on which the dialog's rows are dropped. Hidden rather than minimised, because a
    // window manager minimises a window's dialogs with it.
    ShowWindow(false);
    const bool accepted = dialog.RunModal(this) == kIdOk;
    ShowWindow(true);
    if (!accepted)
        return;
    Change(source, [&](RssSettings& settings) {
        settings.link = dialog.m_link;
        settings.output.xmlFile = dialog.m_destination;
    });
}
