#include "playout/edit/ProgramEditor.h"

#include "platform/system/Path.h"
#include "playout/app/FileTypes.h"
#include "playout/dialogs/CgTitleEventDlg.h"
#include "playout/dialogs/DurationDialogs.h"
#include "playout/dialogs/EventDialogs.h"
#include "playout/dialogs/InsideEventsDlg.h"
#include "playout/dialogs/NoteDialogs.h"
#include "playout/engine/Recue.h"
#include "playout/model/ClipItem.h"
#include "playout/model/LogoPresets.h"
#include "playout/model/ProgramEdits.h"
#include "playout/window/ClipTrimming.h"

namespace {

// Null for a kind that has no dialog.
std::unique_ptr<CWDlgClass> MakeItemDialog(CPlayItem& item) {
    if (auto* live = item.As<CLiveItem>())
        return std::make_unique<CLiveEventDlg>(*live);
    if (auto* note = item.As<CNoteItem>())
        return std::make_unique<CNoteItemDlg>(*note);
    if (auto* wait = item.As<CWaitEvent>(); wait && wait->GetWaitMode() == CWaitEvent::Mode::Live)
        return std::make_unique<CLiveWaitEventDlg>(*wait);
    if (auto* wait = item.As<CWaitEvent>())
        return std::make_unique<CWaitEventDlg>(*wait);
    if (auto* graphics = item.As<CCgEvent>())
        return std::make_unique<CCgEventDlg>(*graphics);
    if (auto* gpi = item.As<CGpiOutEvent>())
        return std::make_unique<CGpiOutEventDlg>(*gpi);
    if (auto* tcp = item.As<CTcpEvent>())
        return std::make_unique<CTcpEventDlg>(*tcp);
    if (auto* tone = item.As<CDtmfToneEvent>())
        return std::make_unique<CDtmfToneDlg>(*tone);
    return {};
}

ItemPtr MakeDetachedCopy(const CPlayItem& item) {
    const CItemLock lock(item);
    ItemPtr copy = item.CloneItem();
    copy->SetLock(nullptr);
    return copy;
}

// Takes over only what the dialog has changed, so that a client's changes of the meantime stay.
void ApplyEdit(CPlayItem& item, const CPlayItem& before, const CPlayItem& after) {
    const CItemLock lock(item);
    CNameValueList differences;
    after.DiffProperties(before, differences);
    ProgramEdits::SetProperties(item, differences);
    // These two fields are no properties.
    if (auto* note = item.As<CNoteItem>())
        note->SetBackColor(after.As<CNoteItem>()->GetBackColor());
    if (auto* gpi = item.As<CGpiOutEvent>())
        gpi->SetEventPlane(after.As<CGpiOutEvent>()->GetEventPlane());
}

// False when the clip has these events already.
bool ApplyInsideEvents(CClipItem& clip, const CInsideEventList& events) {
    const CItemLock lock(clip);
    const CInsideEventList* const old = clip.GetInsideEvents();
    const bool isEmpty = events.GetChildCount() == 0;
    if (isEmpty ? !old : old && old->IsEqualList(events))
        return false;
    clip.SetInsideEvents(isEmpty ? nullptr : events.CloneList());
    ProgramEdits::InsideEventsChanged(clip);
    return true;
}

QString DescribeLogo(int32_t logo) {
    if (logo <= 0)
        return logo == CPlayItem::kLogoDefault ? "Default" : "OFF";
    return Format("Logo_%d %s", logo, g_LogoPresets.HasFile(logo - 1) ? g_LogoPresets.GetName(logo - 1) : "Undefined");
}

} // namespace

bool SetItemPropertyNotify(CPlayItem& item, const QString& name, const QString& text) {
    const CItemLock lock(item);
    return ProgramEdits::SetProperty(item, name, text) == PropertyResult::Changed;
}

bool SetItemPropertyIntNotify(CPlayItem& item, const QString& name, int32_t value) {
    return SetItemPropertyNotify(item, name, QString::number(value));
}

CgTitle* FindCgTitle(CPlayItem& item) {
    if (auto* clip = item.As<CClipItem>())
        return &clip->GetCgTitle();
    return item.As<CBlockItem>() ? &item.As<CBlockItem>()->GetCgTitle() : nullptr;
}

CPlayItem* CProgramEditor::FindItem(ItemId id) const {
    const CItemLock lock(m_view.GetProgram());
    return FindItemById(&m_view.GetProgram(), id);
}

void CProgramEditor::ReadItemsAside(std::function<ItemList()> read, InsertRead insert) const {
    m_view.GetProgramReader().ReadItems(std::move(read), [&view = m_view, insert = std::move(insert)](ItemList items) {
        insert(CProgramEditor(view), std::move(items));
    });
}

void CProgramEditor::OnItemEdited(CPlayItem& item) const {
    RecueNextAfterEdit(item);
    m_view.RefreshAfterChange();
}

// Dialogs -------------------------------------------------------------------------------------------------------------

void CProgramEditor::EditSelected(CommandSource source) const {
    const CPlayItem* const selected = m_view.GetClipList().GetSelectedItem();
    if (!selected)
        return;
    m_view.LogCommand(source, "EDIT_Item", selected->GetTypeName());
    if (selected->As<CClipItem>())
        return OpenInTrimmer(m_view);

    const ItemId id = selected->GetId();
    const ItemPtr before = MakeDetachedCopy(*selected);
    const ItemPtr after = MakeDetachedCopy(*selected);
    if (CPlayItem* item = EditItem(*after) ? FindItem(id) : nullptr; item && item->GetKind() == after->GetKind()) {
        ApplyEdit(*item, *before, *after);
        OnItemEdited(*item);
    }
}

bool CProgramEditor::EditItem(CPlayItem& item) const {
    const std::unique_ptr<CWDlgClass> dialog = MakeItemDialog(item);
    if (!dialog)
        return item.GetKind() == ItemKind::Stop;
    m_view.LogViewText("EDIT %s [%s] start\n", item.GetTypeName(), item.GetName());
    const bool confirmed = dialog->RunModal(GetOwner()) == kIdOk;
    m_view.LogViewText("EDIT %s [%s] end:%s\n", item.GetTypeName(), item.GetName(), confirmed ? "OK" : "Cancel");
    return confirmed;
}

void CProgramEditor::EditInsideEvents(CommandSource source) const {
    const CPlayItem* const selected = m_view.GetClipList().GetSelectedItem();
    if (!selected || !selected->As<CClipItem>())
        return;
    const ItemId id = selected->GetId();
    m_view.LogCommand(source, "InEvents", selected->GetName());
    CInsideEventsDlg dialog(*selected->As<CClipItem>());
    if (dialog.RunModal(GetOwner()) != kIdOk)
        return;
    if (auto* clip = Find<CClipItem>(id); clip && ApplyInsideEvents(*clip, dialog.GetEvents()))
        OnItemEdited(*clip);
    m_view.GetClipList().SetFocus();
    m_view.LogCommand(source, "InEvents", "End");
}

void CProgramEditor::EditItemNote(const CPlayItem& item) const {
    const ItemId id = item.GetId();
    CItemNoteDlg dialog(item.GetNote());
    CPlayItem* const found = dialog.RunModal(GetOwner()) == kIdOk ? FindItem(id) : nullptr;
    if (!found)
        return;
    SetItemPropertyNotify(*found, "Note", dialog.GetNote());
    m_view.LogCommand(CommandSource::Gui, "SetNote",
                      Format("[%s] %s [%s]", dialog.GetNote(), found->GetTypeName(), found->GetName()));
    m_view.RedrawLists();
}

void CProgramEditor::AssignSubtitles(const CClipItem& clip, const QString& property) const {
    const ItemId id = clip.GetId();
    QString folder = ExtractFolder(clip.GetFileName());
    QString path;
    if (auto* found = CFileTypes::OpenSubtitles(path, folder, GetOwner()) ? Find<CClipItem>(id) : nullptr)
        SetSubtitles(*found, property, path);
}

// CG titles -----------------------------------------------------------------------------------------------------------

void CProgramEditor::EditCgTitle(CPlayItem& item) const {
    const ItemId id = item.GetId();
    const bool wasOn = FindCgTitle(item)->on;
    RunCgTitleDialog(item);
    SetCgTitleOn(id, wasOn);
}

void CProgramEditor::SwitchCgTitle(CPlayItem& item, bool on) const {
    const ItemId id = item.GetId();
    const auto* const playlist = item.As<CBlockItem>();
    if (on && (playlist ? playlist->GetParserFile() : FindCgTitle(item)->file).isEmpty())
        RunCgTitleDialog(item);
    SetCgTitleOn(id, on);
}

void CProgramEditor::RunCgTitleDialog(CPlayItem& item) const {
    const ItemId id = item.GetId();
    const auto* const block = item.As<CBlockItem>();
    CCgTitleEventDlg dialog(*FindCgTitle(item), block ? std::optional(block->GetParserFile()) : std::nullopt);
    CPlayItem* const found = dialog.RunModal(GetOwner()) == kIdOk ? FindItem(id) : nullptr;
    if (!found || !FindCgTitle(*found))
        return;
    const CItemLock lock(*found);
    *FindCgTitle(*found) = dialog.GetTitle();
    if (auto* playlist = found->As<CBlockItem>())
        playlist->SetParserFile(dialog.GetParserFile());
}

void CProgramEditor::SetCgTitleOn(ItemId id, bool on) const {
    CPlayItem* const item = FindItem(id);
    CgTitle* const title = item ? FindCgTitle(*item) : nullptr;
    if (!title)
        return;
    {
        const CItemLock lock(*item);
        auto* const playlist = item->As<CBlockItem>();
        title->on = on && (!title->file.isEmpty() || (playlist && !playlist->GetParserFile().isEmpty()));
        if (playlist)
            playlist->ApplyFileNameParser();
    }
    OnItemEdited(*item);
}

// Settings ------------------------------------------------------------------------------------------------------------

void CProgramEditor::SetLoop(CommandSource source, CPlayItem& item, int32_t value) const {
    if (item.GetLoop() == value)
        return;
    SetItemPropertyIntNotify(item, "Loop", value);
    const QString state = value == 0 ? "OFF" : value == CPlayItem::kEndlessLoop ? "ON" : QString::number(value);
    m_view.LogCommand(source, "SetLoop", Format("%s %s [%s]", state, item.GetTypeName(), item.GetName()));
    OnItemEdited(item);
}

void CProgramEditor::SetCont(CommandSource source, CBlockItem& block, bool on) const {
    if (block.GetContinue() == on)
        return;
    SetItemPropertyIntNotify(block, "Cont", on);
    m_view.LogCommand(source, "SetCont", Format("%s [%s]", on ? "ON" : "OFF", block.GetName()));
    OnItemEdited(block);
}

void CProgramEditor::SetItemLogo(CommandSource source, CPlayItem& item, int32_t value) const {
    if (item.GetLogo() == value)
        return;
    m_view.LogCommand(source, "SetLogo", Format("%s in %s", DescribeLogo(value), item.GetName()));
    SetItemPropertyIntNotify(item, "Logo", value);
    m_view.RedrawLists();
}

void CProgramEditor::SetSubtitles(CClipItem& clip, const QString& property, const QString& path) const {
    if (SetItemPropertyNotify(clip, property, path))
        OnItemEdited(clip);
}

void CProgramEditor::SetAudioStream(CClipItem& clip, int32_t choice) const {
    if (clip.GetAudioStream() == choice)
        return;
    {
        const CItemLock lock(clip);
        clip.SetAudioStream(choice);
        ProgramEdits::ItemChanged(clip);
    }
    OnItemEdited(clip);
}
