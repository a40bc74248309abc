#pragma once

#include "common/kit/MkButton.h"
#include "platform/window/Edit.h"
#include "platform/window/Static.h"

// Each Create function makes a child whose object belongs to its window, and gives null when that fails.
// The Unsized forms are for windows that a CWndLayout places later.

CStatic* CreateStaticControl(const QString& text, uint32_t style, int x, int y, int width, int height, CWnd* parent,
                             int id = kIdNone);
CStatic* CreateStaticControlUnsized(const QString& text, uint32_t style, CWnd* parent, int id);
CStatic* CreateIconStatic(uint32_t style, int x, int y, int width, int height, CWnd* parent, const CBitmap& icon,
                          int id = kIdNone);

CEdit* CreateEditControl(const QString& text, uint32_t style, int x, int y, int width, int height, CWnd* parent,
                         int id);
CEdit* CreateEditControlUnsized(const QString& text, uint32_t style, CWnd* parent, int id);
CEdit* CreateEditControlStaticEdge(const QString& text, uint32_t style, int x, int y, int width, int height,
                                   CWnd* parent, int id);

CButton* CreateButtonControl(const QString& text, uint32_t style, int x, int y, int width, int height, CWnd* parent,
                             int id);

// The item's text as a number, read without thousands separators; 0 when it is none.
double GetDlgItemDouble(const CWnd* window, int id);

// These do nothing when the window is null or has no such child.
void ShowDlgItem(CWnd* window, int id, bool show);
void FocusDlgItem(CWnd* window, int id);
void EnableDlgItem(CWnd* window, int id, bool enable);
void SetDlgItemFont(CWnd* window, int id, const CFont& font);

// Shows every child, first giving it the font when there is one.
void ShowChildWindows(CWnd* window, const std::optional<CFont>& font = {});

// Lets the user pick a folder, starting at `path`, which then ends in a separator. False when cancelled.
bool BrowseForFolder(QString& path, const QString& title);
