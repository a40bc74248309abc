#pragma once

#include "platform/window/Styles.h"

#include <QString>

class CWnd;

// Castora's fixed message boxes. A null owner is the main window. The questions return a DialogId.

int ShowErrorBox(CWnd* owner, const QString& text);
// No is the default.
int AskYesNo(CWnd* owner, const QString& text);
int AskDeleteConfirm(CWnd* owner, const QString& text);
int AskYesNoCancel(CWnd* owner, const QString& text);

// Tells the operator and the user log that the file was not written.
void ReportSaveFailure(CWnd* owner, const QString& path);
