#include "media/source/PicturePool.h"

#include "media/core/BufferReferences.h"
#include "media/core/Ffmpeg.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace {

// At least what FFmpeg's decoders need of their rows and planes on any processor it is built for.
constexpr size_t kAlign = 64;
// Decoders may read a little past the end of a plane; FFmpeg's allocator leaves as much.
constexpr size_t kPadding = 16 + kAlign - 1;

size_t AlignUp(size_t value) { return (value + kAlign - 1) / kAlign * kAlign; }

// The processor's large page on x86-64, which the system maps where asked (transparent huge pages).
constexpr size_t kLargePage = size_t{2} << 20;

// A new picture, zeroed. One of two large pages or more starts on a large page and asks the system to map its whole
// large pages as such: a 2160p picture then spans 6 pages where it spanned over 3,000, so that the decoder's reads of
// its reference pictures and the scale's of the rows of a picture, each row a page of its own, seldom miss the
// processor's table of pages. The bytes past its last whole large page stay in small pages, so it holds no more memory
// than before. A system that maps no large pages, or none here, maps small ones as before.
uint8_t* NewBlock(size_t size) {
    const size_t alignment = size >= 2 * kLargePage ? kLargePage : kAlign;
    void* block = nullptr;
    if (posix_memalign(&block, alignment, size) != 0)
        return nullptr;
    if (alignment == kLargePage)
        madvise(block, size / kLargePage * kLargePage, MADV_HUGEPAGE);
    std::memset(block, 0, size);
    return static_cast<uint8_t*>(block);
}

} // namespace

std::atomic<int64_t> CPicturePool::s_allocated = 0;
std::atomic<int64_t> CPicturePool::s_held = 0;
std::atomic<int64_t> CPicturePool::s_lent = 0;

// The pictures of one size: those kept for reuse, while any decoder that may ask for them is open.
struct CPicturePool::Blocks : std::enable_shared_from_this<Blocks> {
    explicit Blocks(size_t bytes) : size(bytes) {}
    Blocks(const Blocks&) = delete;
    Blocks& operator=(const Blocks&) = delete;
    ~Blocks() { Free(std::move(spares)); }

    // The blocks of that size that the open decoders share, with one user more.
    static std::shared_ptr<Blocks> Use(size_t size);
    void Leave();
    AVBufferRef* Lend();
    static void TakeBack(void* owner, uint8_t* block);
    static void Free(std::vector<uint8_t*> blocks);

    const size_t size;
    std::mutex mutex;
    std::vector<uint8_t*> spares;
    int users = 0;
};

std::shared_ptr<CPicturePool::Blocks> CPicturePool::Blocks::Use(size_t size) {
    static std::mutex lock;
    static std::map<size_t, std::weak_ptr<Blocks>> bySize;
    std::shared_ptr<Blocks> blocks;
    {
        const std::lock_guard guard(lock);
        std::erase_if(bySize, [](const auto& entry) { return entry.second.expired(); });
        std::weak_ptr<Blocks>& entry = bySize[size];
        blocks = entry.lock();
        if (!blocks) {
            blocks = std::make_shared<Blocks>(size);
            entry = blocks;
        }
    }
    const std::lock_guard guard(blocks->mutex);
    ++blocks->users;
    return blocks;
}

void CPicturePool::Blocks::Leave() {
    std::vector<uint8_t*> unused;
    {
        const std::lock_guard guard(mutex);
        if (--users == 0)
            unused.swap(spares);
    }
    Free(std::move(unused));
}

void CPicturePool::Blocks::Free(std::vector<uint8_t*> blocks) {
    for (uint8_t* block : blocks)
        std::free(block);
    s_held -= static_cast<int64_t>(blocks.size());
}

AVBufferRef* CPicturePool::Blocks::Lend() {
    uint8_t* block = nullptr;
    {
        const std::lock_guard guard(mutex);
        if (!spares.empty()) {
            block = spares.back();
            spares.pop_back();
        }
    }
    if (!block) {
        block = NewBlock(size);
        if (!block)
            return nullptr;
        ++s_allocated;
        ++s_held;
    }
    // Each block holds the blocks that it goes back to.
    auto owner = std::make_unique<std::shared_ptr<Blocks>>(shared_from_this());
    AVBufferRef* lent = av_buffer_create(block, size, TakeBack, owner.get(), 0);
    if (!lent) {
        Free({block});
        return nullptr;
    }
    owner.release();
    ++s_lent;
    return lent;
}

void CPicturePool::Blocks::TakeBack(void* owner, uint8_t* block) {
    AfterLastReferenceTo(block);
    --s_lent;
    const std::unique_ptr<std::shared_ptr<Blocks>> holder(static_cast<std::shared_ptr<Blocks>*>(owner));
    Blocks& blocks = **holder;
    {
        const std::lock_guard guard(blocks.mutex);
        if (blocks.users > 0) {
            blocks.spares.push_back(block);
            return;
        }
    }
    Free({block});
}

void CPicturePool::Serve(AVCodecContext& context) {
    context.opaque = this;
    context.get_buffer2 = &CPicturePool::GetBuffer;
#if FF_API_THREAD_SAFE_CALLBACKS
    // Until told that the pool serves any thread at once, this FFmpeg has the thread that feeds the decoder ask for
    // the pictures of its frame threads, which wait for it meanwhile; the 2160p50 channel then held a picture more.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    context.thread_safe_callbacks = 1;
#pragma GCC diagnostic pop
#endif
}

void CPicturePool::Release() {
    std::shared_ptr<Blocks> blocks;
    {
        const std::lock_guard lock(m_lock);
        blocks = std::exchange(m_blocks, nullptr);
        m_layout = {};
    }
    if (blocks)
        blocks->Leave();
}

int CPicturePool::GetBuffer(AVCodecContext* context, AVFrame* frame, int flags) {
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame->format));
    const bool served = context->codec_type == AVMEDIA_TYPE_VIDEO && context->codec &&
                        context->codec->capabilities & AV_CODEC_CAP_DR1 && descriptor &&
                        !(descriptor->flags & (AV_PIX_FMT_FLAG_HWACCEL | AV_PIX_FMT_FLAG_PAL)) &&
                        !frame->hw_frames_ctx && frame->width > 0 && frame->height > 0;
    if (served && static_cast<CPicturePool*>(context->opaque)->Lend(*context, *frame))
        return 0;
    return avcodec_default_get_buffer2(context, frame, flags);
}

// As FFmpeg's allocator lays a picture out: every plane's rows aligned, in the proportions of the format (a chroma
// row half a luma row where chroma is halved across, which some decoders take for granted), and room for the
// decoder's whole blocks beyond the picture.
bool CPicturePool::MakeLayout(AVCodecContext& context, const AVFrame& frame, Layout& layout) {
    const auto format = static_cast<AVPixelFormat>(frame.format);
    int width = frame.width;
    int height = frame.height;
    int rowAlign[AV_NUM_DATA_POINTERS] = {};
    avcodec_align_dimensions2(&context, &width, &height, rowAlign);
    layout = {frame.format, frame.width, frame.height};
    while (true) {
        if (av_image_fill_linesizes(layout.linesize, format, width) < 0)
            return false;
        bool aligned = true;
        for (int plane = 0; plane < 4; ++plane)
            aligned = aligned && layout.linesize[plane] % std::max<int>(kAlign, rowAlign[plane]) == 0;
        if (aligned)
            break;
        width += width & ~(width - 1);
    }
    ptrdiff_t linesizes[4];
    size_t sizes[4] = {};
    for (int plane = 0; plane < 4; ++plane)
        linesizes[plane] = layout.linesize[plane];
    if (av_image_fill_plane_sizes(sizes, format, height, linesizes) < 0)
        return false;
    for (int plane = 0; plane < 4 && sizes[plane] > 0; ++plane) {
        layout.offset[plane] = layout.size;
        layout.size = AlignUp(layout.size + sizes[plane] + kPadding);
    }
    return layout.size > 0;
}

bool CPicturePool::Lend(AVCodecContext& context, AVFrame& frame) {
    std::shared_ptr<Blocks> blocks;
    Layout layout;
    {
        const std::lock_guard lock(m_lock);
        if (!m_blocks || m_layout.format != frame.format || m_layout.width != frame.width ||
            m_layout.height != frame.height) {
            if (m_blocks)
                std::exchange(m_blocks, nullptr)->Leave();
            if (!MakeLayout(context, frame, m_layout))
                return false;
            m_blocks = Blocks::Use(m_layout.size);
        }
        blocks = m_blocks;
        layout = m_layout;
    }
    AVBufferRef* block = blocks->Lend();
    if (!block)
        return false;
    frame.buf[0] = block;
    for (int plane = 0; plane < 4; ++plane) {
        frame.linesize[plane] = layout.linesize[plane];
        frame.data[plane] = layout.linesize[plane] > 0 ? block->data + layout.offset[plane] : nullptr;
    }
    frame.extended_data = frame.data;
    return true;
}
