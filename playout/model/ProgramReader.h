#pragma once

#include "playout/model/BlockItem.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

// Reads program files on threads of its own, and frees there the programs that a take-over replaced, so that neither
// a large file's read, nor the take-over of a large program, nor the freeing of the one it replaces holds the thread
// that asks. A program read comes back prepared for its take-over (CBlockItem::PrepareTakeOver). One object for each
// asker; for that thread, which `post` reaches. The destructor waits for the reads and the frees under way, and what
// they would still post does nothing.
class CProgramReader {
public:
    // Hands an action to the asking thread.
    using Post = std::function<void(std::function<void()>)>;
    // On the asking thread: the program read, or null when the file cannot be read.
    using Done = std::function<void(std::shared_ptr<CBlockItem> loaded)>;
    // Whether each read is answered, or only the last one asked for: an earlier read that ends later is dropped.
    enum class Answer { Each, Newest };

    explicit CProgramReader(Post post) : m_post(std::move(post)) {}
    ~CProgramReader();
    CProgramReader(const CProgramReader&) = delete;
    CProgramReader& operator=(const CProgramReader&) = delete;

    // Reads the file into a block of its own, prepared to join `program` with the item at tree index `index` (as
    // CTreeNode::GetNodeAtIndex counts) on air; a negative index prepares for nothing on air.
    void Read(const QString& path, const CBlockItem& program, int index, Answer answer, Done done);
    // `program` becomes the block read, which is left empty; the items it held are freed on a thread of their own.
    void TakeOver(CBlockItem& program, CBlockItem& loaded);
    // Makes items outside any program on a thread of its own, from files that the operator dropped, say, and hands
    // them to `done` on the asking thread, each in the order asked.
    using ItemsDone = std::function<void(ItemList items)>;
    void ReadItems(std::function<ItemList()> read, ItemsDone done);
    // While a read or a free is under way, or a read's answer has yet to reach the asking thread.
    bool IsBusy() const;

private:
    void RunAside(std::function<void()> work);

    const Post m_post;
    // What is posted checks that the reader is still there.
    std::shared_ptr<int> m_alive = std::make_shared<int>();
    uint64_t m_lastRead = 0;
    // Reads whose answer has not reached the asking thread yet.
    int m_unanswered = 0;
    struct Worker {
        std::jthread thread;
        std::shared_ptr<std::atomic<bool>> finished = std::make_shared<std::atomic<bool>>(false);
    };
    std::vector<Worker> m_workers;
};
