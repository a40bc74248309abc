#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>

struct AVCodecContext;
struct AVFrame;

// The pictures of the decoders, shared by all those that decode pictures of one size. FFmpeg's own allocator keeps a
// pool for each decoder, which keeps every picture that it ever lent out until the decoder closes: the next clip, or
// the next loop of a clip, filled a pool afresh, each page of each picture zeroed by the kernel as it was first
// touched, while the clip before freed its own. Here a picture that comes back is kept while any decoder of its size
// is open, and the next one asked for takes it. The pictures are never more than were ever out at once, and go back to
// the system when the last decoder of their size lets go. A new picture is zeroed, as FFmpeg's are, and one of two
// large pages or more lies on large pages where the system gives them. Pictures stay valid after their pool and its
// decoder are gone.
class CPicturePool {
public:
    CPicturePool() = default;
    CPicturePool(const CPicturePool&) = delete;
    CPicturePool& operator=(const CPicturePool&) = delete;
    ~CPicturePool() { Release(); }

    // Makes the decoder take its pictures from the pool, which must outlive it. Formats that FFmpeg's allocator
    // alone can serve (no direct rendering, palettes, hardware frames) still come from it.
    void Serve(AVCodecContext& context);
    // The decoder no longer needs pictures: those that no other open decoder of their size may take go.
    void Release();

    // Of the whole program, for tests and benchmarks: pictures allocated since it started, those that exist now, out or
    // kept, and those out now.
    static int64_t GetAllocated() { return s_allocated; }
    static int64_t GetHeld() { return s_held; }
    static int64_t GetLent() { return s_lent; }

private:
    struct Blocks;
    struct Layout {
        int format = -1;
        int width = 0;
        int height = 0;
        int linesize[4] = {};
        size_t offset[4] = {};
        size_t size = 0;
    };

    static int GetBuffer(AVCodecContext* context, AVFrame* frame, int flags);
    bool Lend(AVCodecContext& context, AVFrame& frame);
    static bool MakeLayout(AVCodecContext& context, const AVFrame& frame, Layout& layout);

    // The decoder's threads ask one at a time, or at once.
    std::mutex m_lock;
    Layout m_layout;
    std::shared_ptr<Blocks> m_blocks;

    static std::atomic<int64_t> s_allocated;
    static std::atomic<int64_t> s_held;
    static std::atomic<int64_t> s_lent;
};
