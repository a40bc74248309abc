#pragma once

class CPlayoutMainWnd;
class CProgramView;

// Everything that hooks into Castora's windows. Both are called from the windows' constructors, so an extension's own
// constructor may keep the window but not use it yet.

// For the main window and the scheduler's alike; see CViewExtension.
void AddViewExtensions(CProgramView& view);
// See CMainWndExtension.
void AddMainWndExtensions(CPlayoutMainWnd& window);
