#include "platform/system/Path.h"
#include "playout/app/FileTypes.h"
#include "playout/app/MessageBoxes.h"
#include "playout/automation/MosServer.h"
#include "playout/dialogs/BlockNameDlg.h"
#include "playout/dialogs/ExportListDlg.h"
#include "playout/edit/DroppedFiles.h"
#include "playout/edit/ProgramEditor.h"
#include "playout/model/PlaylistExport.h"

namespace {

constexpr int kLongestExportName = 127;

struct ExportFormat {
    const char* filter;
    const char* extension;
    bool (*write)(const QString& path, const CBlockItem* playlist, std::optional<int64_t> runningStart);
};

// By ExportListSettings::format.
constexpr ExportFormat kExportFormats[] = {
    {"Excell XML files (*.xml)", "xml", ExportPlaylistToXml},
    {"Excell v2.1 files (*.xls)", "xls", ExportPlaylistToBiff},
};

} // namespace

CBlockItem& CProgramEditor::NewPlaylist() const {
    auto playlist = std::make_unique<CBlockItem>();
    CBlockItem& added = *playlist;
    added.SetName("<<NEW ENTRY>>");
    ItemList playlists;
    playlists.push_back(std::move(playlist));
    CMPlaylistList& list = m_view.GetPlaylistList();
    list.SelectOnly(PlaceItems(m_view.GetProgram(), list.GetLastSelected(), std::move(playlists)) - 1);
    return added;
}

CBlockItem& CProgramEditor::GetTargetPlaylist() const {
    CBlockItem* const shown = m_view.GetShownPlaylist();
    return shown ? *shown : NewPlaylist();
}

void CProgramEditor::InsertPlaylistsFromFiles(CommandSource source) const {
    m_view.LogCommand(source, "INSERT", "Lists Begin");
    const QStringList paths = g_FileTypes.ChoosePlaylists(GetOwner());
    if (paths.isEmpty())
        return;
    ReadItemsAside([paths] { return LoadPlaylistFiles(paths); },
                   [index = std::max(m_view.GetPlaylistList().GetLastSelected(), 0)](const CProgramEditor& editor,
                                                                                     ItemList playlists) {
                       editor.InsertPlaylists(index, std::move(playlists));
                   });
}

void CProgramEditor::InsertPlaylists(int index, ItemList playlists) const {
    std::erase_if(playlists, [](const ItemPtr& item) { return item->GetKind() != ItemKind::Block; });
    if (playlists.empty())
        return;
    for (const ItemPtr& playlist : playlists)
        m_view.LogViewText("Playlist in Program inserted: %s\n", playlist->GetName());
    m_view.GetPlaylistList().SelectOnly(PlaceItems(m_view.GetProgram(), index, std::move(playlists)) - 1);
}

void CProgramEditor::RenamePlaylist(int row) const {
    const CBlockItem* const playlist = m_view.GetPlaylistList().GetPlaylist(row);
    if (!playlist)
        return;
    const ItemId id = playlist->GetId();
    CBlockNameDlg dialog(playlist->GetName());
    auto* const found = dialog.RunModal(GetOwner()) == kIdOk ? Find<CBlockItem>(id) : nullptr;
    if (!found || found->GetName() == dialog.GetName())
        return;
    m_view.LogCommand(CommandSource::Gui, "Rename",
                      Format("%s From [%s] to [%s]", found->GetTypeName(), found->GetName(), dialog.GetName()));
    SetItemPropertyNotify(*found, "Name", dialog.GetName());
    m_view.UpdatePlaylistButtons();
}

bool CProgramEditor::SavePlaylist() const {
    CBlockItem* const playlist = m_view.GetShownPlaylist();
    const QString path = playlist ? playlist->GetFileName() : QString();
    if (path.isEmpty())
        return SavePlaylistAs();
    if (!playlist->SaveFile(path)) {
        ReportSaveFailure(GetOwner(), path);
        return false;
    }
    m_view.LogViewText("List saved: %s\n", playlist->GetName());
    {
        const CItemLock lock(*playlist);
        m_view.GetProgram().ReplaceLinkedCopies(*playlist);
    }
    m_view.UpdatePlaylistButtons();
    return true;
}

bool CProgramEditor::SavePlaylistAs() const {
    const FileOutcome outcome = g_FileTypes.SavePlaylistAs(GetTargetPlaylist(), GetOwner());
    if (outcome.HasFailed())
        ReportSaveFailure(GetOwner(), outcome.path);
    if (outcome)
        m_view.LogViewText("List saved as: %s\n", ExtractFileTitle(outcome.path));
    m_view.UpdatePlaylistButtons();
    return outcome.done;
}

bool CProgramEditor::ExportPlaylist() const {
    const CBlockItem* const shown = m_view.GetShownPlaylist();
    if (!shown)
        return false;
    const ItemId id = shown->GetId();
    QString path = SanitizeFileName(shown->GetName().left(kLongestExportName));
    if (CExportListDlg().RunModal(GetOwner()) != kIdOk)
        return false;
    const ExportFormat& format = kExportFormats[g_ExportListSettings.format];
    const FileFilters filters = {{format.filter, QString("*.") + format.extension}};
    if (!g_FileTypes.SaveExportAs(path, filters, format.extension, GetOwner()))
        return false;

    const auto* const playlist = Find<CBlockItem>(id);
    const bool written = playlist && format.write(path, playlist, g_ExportListSettings.GetRunningStart());
    if (!written)
        ReportSaveFailure(GetOwner(), path);
    return written;
}
