#include "common/foundation/ProcessSupervisor.h"

void CProcessSupervisor::Add(std::unique_ptr<CChildProcess> process, std::unique_ptr<CSharedMemory> mapping) {
    m_entries.push_back({std::move(process), std::move(mapping)});
}

ChildProcessEntry* CProcessSupervisor::FindByThreadId(uint32_t threadId) {
    const auto found =
        std::ranges::find(m_entries, threadId, [](const ChildProcessEntry& entry) { return entry.process->GetId(); });
    return found == m_entries.end() ? nullptr : &*found;
}

void CProcessSupervisor::Remove(uint32_t threadId) {
    if (ChildProcessEntry* entry = FindByThreadId(threadId)) {
        m_finishing.push_back(std::move(entry->process));
        std::erase_if(m_entries, [](const ChildProcessEntry& other) { return !other.process; });
    }
}

void CProcessSupervisor::RemoveExited(const std::function<void()>& takeLastWords) {
    // Listed beforehand, because a child that ends later may have posted later too.
    std::vector<uint32_t> exited;
    for (const ChildProcessEntry& entry : m_entries)
        if (!entry.process->IsRunning())
            exited.push_back(entry.process->GetId());
    if (takeLastWords && !exited.empty())
        takeLastWords();
    for (const uint32_t id : exited)
        Remove(id);
    std::erase_if(m_finishing, [](const auto& process) { return !process->IsRunning(); });
}
