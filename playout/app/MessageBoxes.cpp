#include "playout/app/MessageBoxes.h"

#include "common/kit/MkMessageBox.h"
#include "playout/app/Logs.h"

namespace {

int Ask(CWnd* owner, const QString& text, uint32_t buttons) {
    return MkMessageBox(owner, text, "Attention", buttons | MessageFlag::IconQuestion);
}

} // namespace

int ShowErrorBox(CWnd* owner, const QString& text) {
    return MkMessageBox(owner, text, "Error", MessageFlag::Ok | MessageFlag::IconWarning | MessageFlag::TopMost);
}

int AskYesNo(CWnd* owner, const QString& text) {
    return Ask(owner, text, MessageFlag::YesNo | MessageFlag::DefaultSecond);
}

int AskDeleteConfirm(CWnd* owner, const QString& text) {
    return AskYesNo(owner, Format("%s\n%s?", text, "Are you sure you want to delete it"));
}

int AskYesNoCancel(CWnd* owner, const QString& text) {
    return Ask(owner, text, MessageFlag::YesNoCancel);
}

void ReportSaveFailure(CWnd* owner, const QString& path) {
    LogUser("Cannot save %s\n", path);
    ShowErrorBox(owner, Format("Cannot save the file:\n%s", path));
}
