#pragma once

#include "platform/window/Wnd.h"

// Destroys a child that only kept the place for a control, and returns that place. Nothing when there is no such child.
inline std::optional<CRect> RemovePlaceholder(CWnd* parent, int id) {
    CWnd* const placeholder = parent ? parent->GetDlgItem(id) : nullptr;
    if (!placeholder)
        return std::nullopt;
    const CRect rect = placeholder->GetRectInParent();
    placeholder->DestroyWindow();
    return rect;
}
