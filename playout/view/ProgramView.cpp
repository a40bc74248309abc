#include "playout/view/ProgramView.h"

#include "common/kit/WndLayout.h"
#include "playout/Extensions.h"
#include "playout/app/MainIni.h"
#include "playout/automation/MosServer.h"

namespace {

constexpr int kFirstGripPosition = 200;
constexpr int kLeastPlaylistListWidth = 160;
constexpr int kLeastClipListWidth = 220;

// Leaves a row that is selected already as it is, with whatever else is selected.
void SelectRow(CxList& list, int row) {
    if (list.GetLastSelected() != row)
        list.SelectOnly(row);
    else if (list.EnsureVisible(row))
        list.Refresh();
}

QString GetSourceTag(CommandSource source) {
    static const QStringList tags = {".Gui", ".Sct", ".Gpi", ".Net"};
    return tags.value(int(source));
}

} // namespace

CProgramView::CProgramView(CBlockItem& program, const QString& optionsSuffix)
    : m_program(program), m_optionsSection(kOptionsSection + optionsSuffix), m_playlistList(program),
      m_clipList(program) {
    m_playlistList.m_onSelectionChanged = [this] { ShowPlaylist(m_playlistList.GetLastSelected()); };
    m_clipList.m_onSelectionChanged = [this] { OnClipSelectionChanged(); };
    AddViewExtensions(*this);
}

// The window ----------------------------------------------------------------------------------------------------------

void CProgramView::CreateViewControls(const ControlSetup& setup) {
    CreateToolBars();
    m_grip.Create(this, kGripId, kFirstGripPosition, true);
    m_grip.RestorePos(setup.gripKey);
    CreateList(m_playlistList, kPlaylistListId, setup.playlistColumns, "Program");
    CreateList(m_clipList, kClipListId, setup.clipColumns, "Playlist");
    m_transport.Create(this);
    m_counters.Create(this, setup.upperCounterId, setup.lowerCounterId);
    UpdateProgramButtons();
    UpdatePlaylistButtons();
    UpdatePlayButtons();
}

void CProgramView::CreateToolBars() {
    m_programBar.Create(this, kProgramBarId);
    m_programBar.AddCheckButton(kProgramButton, {}, CPlayoutToolBar::kProgramImage);
    m_programBar.AddSwitch(kProgramContButton, "Cont", ToolButtonFlag::AlignRight);
    m_programBar.AddSwitch(kProgramLoopButton, "Loop", ToolButtonFlag::AlignRight);

    m_playlistBar.Create(this, kPlaylistBarId);
    m_playlistBar.AddCheckButton(kPlaylistButton, {}, CPlayoutToolBar::kPlaylistImage);
    m_playlistBar.AddSwitch(kPlaylistContButton, "Cont", ToolButtonFlag::AlignRight);
    m_playlistBar.AddSwitch(kPlaylistLoopButton, "Loop", ToolButtonFlag::AlignRight);
}

void CProgramView::CreateList(CMItemList& list, int id, std::span<const ListColumnDef> columns, const QString& name) {
    list.Create(this, id);
    list.AddColumns(columns);
    list.LoadColumnLayout(GetMainIniPath(), GetIniSection() + '.' + name);
    list.SetViewSize(GetMainIniInt(GetIniSection(), name + ".View", CMItemList::kNormal));
}

void CProgramView::LayoutLists(CWndLayout& layout, int top, int bottom) {
    const int width = layout.GetWidth();
    m_grip.SetRange(kLeastPlaylistListWidth, width - kLeastClipListWidth);
    const int left = m_grip.GetPos();
    const int right = m_grip.GetEndPos();
    layout.AddWnd(&m_programBar, 0, top, right, CPlayoutToolBar::kHeight);
    layout.AddWnd(&m_playlistBar, right, top, width - right, CPlayoutToolBar::kHeight);
    top += CPlayoutToolBar::kHeight;
    layout.AddWnd(&m_playlistList, 0, top, left, bottom - top);
    layout.AddWnd(&m_grip, left, top, right - left, bottom - top);
    layout.AddWnd(&m_clipList, right, top, width - right, bottom - top);
}

bool CProgramView::OnCreate() {
    if (!CWDlgClass::OnCreate())
        return false;
    m_transport.SetFont(CFont::Bold());
    return true;
}

bool CProgramView::PreTranslateMessage(const InputMessage& message) {
    return m_viewExtensions.Offer(&CViewExtension::PreTranslateMessage, message) ||
           CWDlgClass::PreTranslateMessage(message);
}

bool CProgramView::OnCommand(int id, int code, CWnd* sender) {
    return m_viewExtensions.Offer(&CViewExtension::OnCommand, id, code) || CWDlgClass::OnCommand(id, code, sender);
}

intptr_t CProgramView::OnNotify(NotifyHeader& record) {
    return m_viewExtensions.Offer(&CViewExtension::OnNotify, record).value_or(0);
}

// Showing and selecting -----------------------------------------------------------------------------------------------

CPlayItem* CProgramView::GetSelectedItem() const {
    CPlayItem* const item = m_clipList.GetSelectedItem();
    return item ? item : m_playlistList.GetSelectedItem();
}

CPlayItem* CProgramView::GetItemToPlay() const {
    CPlayItem* const item = m_clipList.GetSelectedItem();
    return item ? item : m_clipList.GetRowItem(0);
}

std::optional<CProgramView::ItemPlace> CProgramView::FindItemInProgram(ItemId id) const {
    const CItemLock lock(m_program);
    for (int row = 0; row < m_program.GetChildCount(); ++row) {
        CBlockItem* const playlist = m_playlistList.GetPlaylist(row);
        if (const int index = playlist ? playlist->FindIndexById(id) : -1; index >= 0)
            return ItemPlace{playlist, index};
    }
    return {};
}

bool CProgramView::SelectItemById(ItemId id, bool setFocus) {
    int playlistRow = -1;
    int clipRow = -1;
    {
        const CItemLock lock(m_program);
        for (const CTreeNode* node = FindItemById(&m_program, id); node && node != &m_program; node = node->GetParent())
            clipRow = std::exchange(playlistRow, node->GetParent()->IndexOfChild(node));
    }
    if (playlistRow < 0)
        return false;
    SelectRow(m_playlistList, playlistRow);
    SelectRow(m_clipList, clipRow);
    if (setFocus && clipRow >= 0)
        m_clipList.SetFocus();
    else if (setFocus)
        m_playlistList.SetFocus();
    return true;
}

void CProgramView::ShowPlaylist(int row) {
    const CBlockItem* const playlist = m_playlistList.GetPlaylist(row);
    m_clipList.SetItemList(playlist);
    UpdatePlaylistButtons();
    if (!playlist)
        return;
    const ItemId selected = playlist->GetSelectedId();
    m_clipList.SelectOnly(selected == CBlockItem::kEndRow ? playlist->GetChildCount()
                                                          : playlist->FindIndexById(selected));
}

void CProgramView::OnClipSelectionChanged() {
    CBlockItem* const playlist = GetShownPlaylist();
    if (!playlist)
        return;
    if (const CPlayItem* item = m_clipList.GetSelectedItem())
        playlist->SetSelectedId(item->GetId());
    else
        playlist->SetSelectedId(m_clipList.GetLastSelected() == playlist->GetChildCount() ? CBlockItem::kEndRow : 0);
    OnItemSelected();
}

void CProgramView::RedrawLists() {
    m_playlistList.Refresh(CxList::kRedraw);
    m_clipList.Refresh(CxList::kRedraw);
}

void CProgramView::RefreshAfterChange() {
    m_playlistList.ItemsChanged();
    UpdateProgramButtons();
    const CBlockItem* const shown = GetShownPlaylist();
    if (!shown)
        return ShowPlaylist(m_playlistList.GetLastSelected());
    // Rows may have moved under the selections; the operator's next command must meet the same items.
    if (m_playlistList.GetSelectedItem() != shown)
        return m_playlistList.SelectOnly(m_program.FindIndexById(shown->GetId()));
    const CPlayItem* const selected = m_clipList.GetSelectedItem();
    if (!selected || selected->GetId() != shown->GetSelectedId())
        return ShowPlaylist(m_playlistList.GetLastSelected());
    m_clipList.ItemsChanged();
    UpdatePlaylistButtons();
    OnItemSelected();
}

void CProgramView::ShowNewProgram() {
    UpdateProgramButtons();
    m_playlistList.ItemsChanged();
    m_playlistList.SelectOnly(0);
}

void CProgramView::UpdateProgramButtons() {
    m_programBar.SetButtonText(kProgramButton, m_program.GetName());
    m_programBar.SetHighlight(kProgramContButton, m_program.GetContinue());
    m_programBar.SetHighlight(kProgramLoopButton, m_program.GetLoop() != 0);
}

void CProgramView::UpdatePlaylistButtons() {
    const CBlockItem* const playlist = GetShownPlaylist();
    m_playlistBar.SetButtonText(kPlaylistButton, playlist ? playlist->GetName() : QString());
    m_playlistBar.SetHighlight(kPlaylistContButton, !playlist || playlist->GetContinue());
    m_playlistBar.SetHighlight(kPlaylistLoopButton, playlist && playlist->GetLoop() != 0);
    m_playlistList.Refresh(CxList::kRedraw);
}

// Logging -------------------------------------------------------------------------------------------------------------

void CProgramView::LogCommand(CommandSource source, const QString& action, const QString& detail) const {
    if (detail.isEmpty())
        LogUser("[%s] %s%s", GetViewName(), action, GetSourceTag(source));
    else
        LogUser("[%s] %s%s %s", GetViewName(), action, GetSourceTag(source), detail);
}

void CProgramView::LogInsertBegin(CommandSource source, const QString& action, bool append, const CPlayItem& item,
                                  const QString& name) const {
    const char* const place = append ? " EndOfList" : "";
    LogCommand(source, action,
               name.isEmpty() ? Format("%s%s Begin", item.GetTypeName(), place)
                              : Format("%s [%s]%s Begin", item.GetTypeName(), name, place));
}

void CProgramView::ReportCommand(CommandSource source, const QString& command, const QString& itemId) {
    if (source != CommandSource::Network)
        MosSendRoCtrl(command, itemId);
}
