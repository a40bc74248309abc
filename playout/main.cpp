#include "playout/app/PlayoutApp.h"
#include "platform/window/ClipboardHolder.h"

int main(int argc, char** argv) {
    return IsClipboardHolder(argc, argv) ? RunClipboardHolder(argc, argv) : RunPlayoutApp(argc, argv);
}
