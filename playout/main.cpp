#include "playout/app/PlayoutApp.h"
#include "platform/window/ClipboardHolder.h"

#include <malloc.h>

int main(int argc, char** argv) {
    // Pictures are large and come and go with the clips: each one goes back to the system when it is freed, rather
    // than stay in the heap for whatever comes next.
    mallopt(M_MMAP_THRESHOLD, 512 << 10);
    return IsClipboardHolder(argc, argv) ? RunClipboardHolder(argc, argv) : RunPlayoutApp(argc, argv);
}
