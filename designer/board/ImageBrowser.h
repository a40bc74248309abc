#pragma once

#include "common/kit/richtext/ToolTip.h"
#include "designer/board/ThumbnailCache.h"

// The picture board. A click on a slot fills the selected objects with its picture, a right click chooses the picture,
// and a right drag out of the slot frees it.
class CImageBrowser : public CWnd {
public:
    static constexpr int kFirstSlotId = 400;

    // The slots are kept in that folder.
    explicit CImageBrowser(const QString& folder) : m_cache(folder) {}
    ~CImageBrowser() override { DestroyWindow(); }

    bool PreTranslateMessage(const InputMessage& message) override;

protected:
    bool OnCreate() override;
    void OnDestroy() override;
    void OnSize(int width, int height) override;
    intptr_t OnNotify(NotifyHeader& record) override;

private:
    void ShowSlot(int slot);
    void FillSelection(int slot) const;
    void StoreSlot(int slot);

    CThumbnailCache m_cache;
    CMToolTip m_toolTip;
};
