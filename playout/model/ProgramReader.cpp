#include "playout/model/ProgramReader.h"

#include "platform/system/Priority.h"

#include <algorithm>

CProgramReader::~CProgramReader() {
    m_alive.reset();
    m_workers.clear();
}

void CProgramReader::Read(const QString& path, const CBlockItem& program, int index, Answer answer, Done done) {
    const uint64_t read = ++m_lastRead;
    const auto isWanted = [this, read, answer] { return answer == Answer::Each || read == m_lastRead; };
    RunAside([post = m_post, alive = std::weak_ptr(m_alive), joining = program.GetLock(), path, index, isWanted,
              done = std::move(done)] {
        SetCurrentThreadName("Program reader");
        // The read may take seconds of a core; the window and the engine go first.
        SetThreadPriority(GetCurrentThreadId(), ThreadPriority::Lowest);
        auto loaded = std::make_shared<CBlockItem>();
        if (loaded->LoadFile(path)) {
            int counter = index;
            const CTreeNode* const current = index >= 0 ? loaded->GetNodeAtIndex(counter) : nullptr;
            loaded->PrepareTakeOver(joining, current ? static_cast<const CPlayItem*>(current)->GetId() : 0);
        } else {
            loaded.reset();
        }
        post([alive, loaded, isWanted, done] {
            if (alive.lock() && isWanted())
                done(loaded);
        });
    });
}

void CProgramReader::TakeOver(CBlockItem& program, CBlockItem& loaded) {
    RunAside([replaced = std::make_shared<std::vector<CTreeNode::Ptr>>(program.TakeLoaded(loaded))] {
        SetCurrentThreadName("Program release");
        SetThreadPriority(GetCurrentThreadId(), ThreadPriority::Lowest);
        replaced->clear();
    });
}

bool CProgramReader::IsBusy() const {
    return std::ranges::any_of(m_workers, [](const Worker& worker) { return !worker.finished->load(); });
}

void CProgramReader::RunAside(std::function<void()> work) {
    std::erase_if(m_workers, [](const Worker& worker) { return worker.finished->load(); });
    Worker& worker = m_workers.emplace_back();
    worker.thread = std::jthread([work = std::move(work), finished = worker.finished] {
        work();
        *finished = true;
    });
}
