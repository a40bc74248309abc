#pragma once

#include "common/foundation/ProcessSupervisor.h"
#include "common/kit/TrimHandOff.h"
#include "platform/system/Path.h"
#include "platform/window/Wnd.h"

// Starts trimmers and keeps the shared block of each until it has replied or ended. Those still running end with this
// object. Window thread only.
class CTrimmerLauncher {
public:
    static constexpr int kMostTrimmers = 2;
    static constexpr size_t kBlockSize = 0x40000;

    enum class Result { Started, NoMemory, CannotStart };

    // The window gets kTrimReturnMessage, and answers it with TakeReply.
    explicit CTrimmerLauncher(CWnd& caller, QString program = GetProgramFolder() + "Snipora")
        : m_caller(caller), m_program(std::move(program)) {}

    // Drops the trimmers that have ended, which first has the window handle the replies that they left.
    bool HasFreeSlot();
    // Does not wait for the trimmer's window.
    Result Start(TrimHandOff request);
    // Frees that trimmer's slot. Nothing for a stranger, and for a reply that cannot be read or names no clip.
    std::optional<TrimHandOff> TakeReply(uint32_t processId);
    void RemoveExited();

private:
    CWnd& m_caller;
    const QString m_program;
    CProcessSupervisor m_supervisor;
};
