#pragma once

class CBlockItem;
class CCommandMenu;
class CSchedulerWnd;

// What the scheduler adds to a playlist's context menu. The actions may run only while the playlist is still there.
void AddScheduleEntries(CCommandMenu& menu, CSchedulerWnd& view, CBlockItem& playlist);
