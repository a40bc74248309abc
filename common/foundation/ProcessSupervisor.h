#pragma once

#include "platform/system/ChildProcess.h"
#include "platform/system/SharedMemory.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A child, and the block through which its parent talks to it.
struct ChildProcessEntry {
    std::unique_ptr<CChildProcess> process;
    std::unique_ptr<CSharedMemory> mapping; // may be null
};

// Keeps the children of a program, which end with it, and their mappings. For the main thread only. A child's
// "thread id" is its process id.
class CProcessSupervisor {
public:
    // The process has been started.
    void Add(std::unique_ptr<CChildProcess> process, std::unique_ptr<CSharedMemory> mapping);
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // Null when there is none; valid until the entries change.
    ChildProcessEntry* FindByThreadId(uint32_t threadId);

    // Drops the entry and closes its mapping. A child that still runs is left to finish by itself.
    void Remove(uint32_t threadId);
    // Drops the entries of the children that have ended. `takeLastWords` runs first, while those entries still exist,
    // to handle what the children have posted; it may use the supervisor.
    void RemoveExited(const std::function<void()>& takeLastWords = {});

private:
    std::vector<ChildProcessEntry> m_entries;
    std::vector<std::unique_ptr<CChildProcess>> m_finishing;
};
