#include "platform/system/HeapPolicy.h"
#include "platform/window/ClipboardHolder.h"
#include "playout/app/PlayoutApp.h"

int main(int argc, char** argv) {
    ReturnLargeBlocks();
    MergeFreedBlocksAtOnce();
    return IsClipboardHolder(argc, argv) ? RunClipboardHolder(argc, argv) : RunPlayoutApp(argc, argv);
}
