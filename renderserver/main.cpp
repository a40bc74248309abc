#include "platform/system/HeapPolicy.h"
#include "platform/window/ClipboardHolder.h"
#include "renderserver/RenderServerApp.h"

int main(int argc, char** argv) {
    ReturnLargeBlocks();
    MergeFreedBlocksAtOnce();
    return IsClipboardHolder(argc, argv) ? RunClipboardHolder(argc, argv) : RunRenderServer(argc, argv);
}
