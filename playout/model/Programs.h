#pragma once

#include "playout/model/BlockItem.h"

// Castora's two programs, which live as long as the process. Only the window thread adds, moves or deletes items.
// The scheduler's lock takes the on-air program's first, since the window thread reports the versions of both while
// it edits either.
extern ProgramLock g_MainProgramLock;
extern ProgramLock g_SchedulerProgramLock;
extern CBlockItem g_MainProgram;
extern CBlockItem g_SchedulerProgram;

// These look in the on-air program, then in the scheduler's, each under its lock. For the window thread, whose
// pointer stays good until it edits a program or runs an event loop.
CPlayItem* FindItemInPrograms(ItemId id);
CPlayItem* FindItemInPrograms(const QString& idText);
