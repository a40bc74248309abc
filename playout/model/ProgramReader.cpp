#include "playout/model/ProgramReader.h"

#include "platform/system/Priority.h"

#include <algorithm>

CProgramReader::~CProgramReader() {
    m_alive.reset();
    m_workers.clear();
}

void CProgramReader::Read(const QString& path, const CBlockItem& program, int index, Answer answer, Done done) {
    const uint64_t read = ++m_lastRead;
    ++m_unanswered;
    const auto isWanted = [this, read, answer] {
        --m_unanswered;
        return answer == Answer::Each || read == m_lastRead;
    };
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

void CProgramReader::ReadItems(std::function<ItemList()> read, ItemsDone done) {
    ++m_unanswered;
    RunAside([this, post = m_post, alive = std::weak_ptr(m_alive), read = std::move(read), done = std::move(done)] {
        SetCurrentThreadName("Item reader");
        SetThreadPriority(GetCurrentThreadId(), ThreadPriority::Lowest);
        auto items = std::make_shared<ItemList>(read());
        post([this, alive, items, done] {
            if (!alive.lock())
                return;
            --m_unanswered;
            done(std::move(*items));
        });
    });
}

bool CProgramReader::IsBusy() const {
    return m_unanswered > 0 || std::ranges::any_of(m_workers, [](const Worker& worker) { return !worker.finished->load(); });
}

void CProgramReader::RunAside(std::function<void()> work) {
    std::erase_if(m_workers, [](const Worker& worker) { return worker.finished->load(); });
    Worker& worker = m_workers.emplace_back();
    worker.thread = std::jthread([work = std::move(work), finished = worker.finished] {
        work();
        *finished = true;
    });
}
