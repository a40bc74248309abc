#pragma once

#include "media/core/Ffmpeg.h"

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

// FFmpeg counts the references to a buffer with atomics in its own library, which the thread sanitizer does not see:
// to it, a thread that read a picture and let go of it races with the thread that takes the buffer back after the last
// reference, to reuse or free it. Where the sanitizer runs, these two tell it what the count orders; else they are
// nothing.

// Before the frame lets go of its references to its buffers.
inline void BeforeLettingGoOf([[maybe_unused]] const AVFrame& frame) {
#if defined(__SANITIZE_THREAD__)
    for (const AVBufferRef* buffer : frame.buf) {
        if (buffer)
            __tsan_release(buffer->data);
    }
    for (int index = 0; index < frame.nb_extended_buf; ++index)
        __tsan_release(frame.extended_buf[index]->data);
#endif
}

// In a buffer's free callback, once the last reference to it has gone.
inline void AfterLastReferenceTo([[maybe_unused]] uint8_t* data) {
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(data);
#endif
}
