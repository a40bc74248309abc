#include "playout/model/Programs.h"

ProgramLock g_MainProgramLock;
ProgramLock g_SchedulerProgramLock(g_MainProgramLock);
CBlockItem g_MainProgram(&g_MainProgramLock);
CBlockItem g_SchedulerProgram(&g_SchedulerProgramLock);

namespace {

template <class Find>
CPlayItem* FindInPrograms(Find find) {
    for (CBlockItem* program : {&g_MainProgram, &g_SchedulerProgram}) {
        const CItemLock lock(*program);
        if (CPlayItem* item = find(program))
            return item;
    }
    return nullptr;
}

} // namespace

CPlayItem* FindItemInPrograms(ItemId id) {
    return FindInPrograms([&](CBlockItem* program) { return FindItemById(program, id); });
}

CPlayItem* FindItemInPrograms(const QString& idText) {
    return FindInPrograms([&](CBlockItem* program) { return FindItemByIdText(program, idText); });
}
