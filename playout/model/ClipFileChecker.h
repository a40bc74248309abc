#pragma once

#include "common/foundation/WorkerThread.h"
#include "playout/model/BlockItem.h"

#include <functional>

// Keeps the clips of two programs in step with their files, so that the lists show a missing or changed file before
// it is due. It holds one program's lock at a time, and never while it touches the disk. It only reads the programs:
// what it finds goes, in batches, to the thread that edits them, which corrects the clips through ProgramEdits.
class CClipFileChecker final : public CWorkerThread {
public:
    // A bit of the options: open the next few clips ahead of the on-air queue, which wakes a sleeping disk or cache.
    static constexpr uint32_t kProbeAhead = 2;

    CClipFileChecker() : CWorkerThread("Clip files") {}
    ~CClipFileChecker() override { Stop(); }

    // Hands a batch of corrections to the thread that edits the programs; called on the checker's thread.
    using Post = std::function<void(std::function<void()>)>;
    // Runs the corrections on the calling thread, for a program that no other thread edits.
    static void RunHere(std::function<void()> corrections) { corrections(); }

    // Either program may be null; both must outlive the thread and any batch posted. False when it is running
    // already.
    bool StartChecking(CBlockItem* mainProgram, CBlockItem* schedulerProgram, Post post);
    void StopChecking() { Stop(); }

    // These may be called at any time.
    void SetOptions(uint32_t options) { m_options = options; }
    void SetInterval(std::chrono::milliseconds pause) { m_interval = pause; }
    // The last item in the on-air queue.
    void SetProbeStartId(ItemId id) { m_probeStartId = id; }

    // One round over one program, on the calling thread; the corrections go to `post`.
    void CheckProgram(CBlockItem& program, const Post& post = RunHere) const;

private:
    void Run() override;
    void ProbeAhead(CBlockItem& program) const;

    std::array<CBlockItem*, 2> m_programs{};
    Post m_post;
    std::atomic<uint32_t> m_options = 0;
    std::atomic<std::chrono::milliseconds> m_interval{std::chrono::milliseconds(500)};
    std::atomic<ItemId> m_probeStartId = 0;
};
