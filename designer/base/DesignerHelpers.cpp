#include "designer/base/DesignerHelpers.h"

#include "common/kit/MkMessageBox.h"

bool AskWarningYesNo(CWnd* window, const QString& text) {
    constexpr uint32_t kFlags = MessageFlag::YesNo | MessageFlag::IconWarning | MessageFlag::DefaultSecond;
    return MkMessageBox(window, text, "Warning", kFlags) == kIdYes;
}

void WarningBox(CWnd* window, const QString& text) {
    MkMessageBox(window, text, "Warning", MessageFlag::IconWarning);
}

void ErrorBox(CWnd* window, const QString& text) {
    MkMessageBox(window, text, "ERROR", MessageFlag::IconError);
}

CEdit* CreateEditChild(const QString& text, uint32_t style, CWnd* parent, int id) {
    return CreateEditControlStaticEdge(text, style, 0, 0, 1, 1, parent, id);
}

CBitmap ToBitmap(const GfxPixels& pixels, CBitmap::Alpha alpha) {
    if (pixels.IsEmpty())
        return {};
    return CBitmap::FromPixels(pixels.data.data(), pixels.width, pixels.height, pixels.width * 4, alpha);
}
