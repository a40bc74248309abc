#include "playout/trim/TrimmerLauncher.h"

#include "common/foundation/Format.h"

namespace {

constexpr int kMostBlockNames = 100000;

// The name that the block got; empty when there is no room for one.
QString CreateBlock(CSharedMemory& block) {
    for (int number = 0; number < kMostBlockNames; ++number) {
        const QString name = Format("QZPBaseMemTrimmer.%X", number);
        if (block.Create(name, CTrimmerLauncher::kBlockSize))
            return name;
        // Any other cause than a taken name would fail all the others too, with the playlist waiting meanwhile.
        if (!CSharedMemory().Open(name))
            break;
    }
    return {};
}

} // namespace

bool CTrimmerLauncher::HasFreeSlot() {
    RemoveExited();
    return m_supervisor.GetCount() < kMostTrimmers;
}

CTrimmerLauncher::Result CTrimmerLauncher::Start(TrimHandOff request) {
    request.caller = m_caller.GetPublicId();
    auto block = std::make_unique<CSharedMemory>();
    const QString name = CreateBlock(*block);
    if (name.isEmpty() || request.Write(block->GetBytes()) == 0)
        return Result::NoMemory;

    auto process = std::make_unique<CChildProcess>();
    if (request.caller == 0 || !process->Start(m_program, {kTrimBlockArgument + name}))
        return Result::CannotStart;
    m_supervisor.Add(std::move(process), std::move(block));
    return Result::Started;
}

std::optional<TrimHandOff> CTrimmerLauncher::TakeReply(uint32_t processId) {
    const ChildProcessEntry* const entry = m_supervisor.FindByThreadId(processId);
    if (!entry)
        return std::nullopt;
    const std::optional<TrimHandOff> reply = TrimHandOff::Read(entry->mapping->GetBytes());
    m_supervisor.Remove(processId);
    return reply && reply->GetId() != 0 ? reply : std::nullopt;
}

void CTrimmerLauncher::RemoveExited() {
    m_supervisor.RemoveExited([this] { m_caller.DispatchPublicMessages(); });
}
