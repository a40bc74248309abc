#include "platform/window/ClipboardHolder.h"
#include "trimmer/TrimmerApp.h"

int main(int argc, char** argv) {
    return IsClipboardHolder(argc, argv) ? RunClipboardHolder(argc, argv) : CTrimmerApp(argc, argv).Run();
}
