#include "designer/board/ImageBrowser.h"

#include "common/kit/MkButton.h"
#include "common/kit/richtext/HtmlScanner.h"
#include "designer/DesignerAccess.h"
#include "designer/base/DesignerHelpers.h"
#include "designer/base/FileChoice.h"

namespace {

constexpr int kColumns = 16;
constexpr int kRows = CThumbnailCache::kSlotCount / kColumns;

// Where part `index` of a length begins. The last parts take what does not divide.
int GetEdge(int length, int parts, int index) {
    return index * (length / parts) + std::max(index - (parts - length % parts), 0);
}

} // namespace

bool CImageBrowser::OnCreate() {
    m_toolTip.Create(this, false);
    // When this cannot be saved, the same thumbnails are drawn again on the next run.
    if (m_cache.RenewChanged())
        m_cache.SaveThumbs();
    for (int slot = 0; slot < CThumbnailCache::kSlotCount; ++slot) {
        CreateMkButtonUnsized({}, Style::VisibleChild, this, kFirstSlotId + slot);
        BindCommand(kFirstSlotId + slot, [=, this] { FillSelection(slot); });
        ShowSlot(slot);
    }
    return true;
}

void CImageBrowser::OnDestroy() {
    m_toolTip.RemoveAllTools();
    m_toolTip.DestroyWindow();
}

void CImageBrowser::OnSize(int width, int height) {
    for (int slot = 0; slot < CThumbnailCache::kSlotCount; ++slot) {
        const int column = slot % kColumns;
        const int row = slot / kColumns;
        GetDlgItem(kFirstSlotId + slot)
            ->MoveWindow({GetEdge(width, kColumns, column), GetEdge(height, kRows, row),
                          GetEdge(width, kColumns, column + 1), GetEdge(height, kRows, row + 1)});
    }
}

bool CImageBrowser::PreTranslateMessage(const InputMessage& message) {
    m_toolTip.RelayEvent(message);
    return false;
}

void CImageBrowser::ShowSlot(int slot) {
    const CThumbnailCache::Slot& content = m_cache.GetSlot(slot);
    auto* button = GetDlgItem<CMkButton>(kFirstSlotId + slot);
    button->SetPicture(content.thumbnail);
    m_toolTip.AddTool(button, EscapeMarkup(content.path.isEmpty() ? "<<no image>>" : content.path));
}

void CImageBrowser::FillSelection(int slot) const {
    if (m_cache.GetSlot(slot).path.isEmpty())
        return;
    CGfxFill fill;
    fill.mode = GfxFillMode::Pattern;
    fill.SetImageFile(m_cache.GetSlot(slot).path, true);
    EditorCommand(EditorCmdCode::SetFaceFill, fill);
}

intptr_t CImageBrowser::OnNotify(NotifyHeader& record) {
    if (!record.As<MkButtonNotify>())
        return 0;
    const int slot = record.id - kFirstSlotId;
    if (record.code == MkButtonNotify::kRightClick) {
        if (QString path; AskOpenFileName(path, GetImageFileFilters(), this, FolderSlot::Images)) {
            m_cache.Assign(slot, path);
            StoreSlot(slot);
        }
    } else if (!m_cache.GetSlot(slot).thumbnail.IsNull()) {
        m_cache.Clear(slot);
        StoreSlot(slot);
    }
    return 0;
}

void CImageBrowser::StoreSlot(int slot) {
    ShowSlot(slot);
    if (!m_cache.SaveThumbs())
        ErrorBox(this, Format("Error saving file %s", m_cache.GetFilePath()));
}
