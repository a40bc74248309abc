#include "checker/CheckerApp.h"
#include "platform/window/ClipboardHolder.h"

int main(int argc, char** argv) {
    return IsClipboardHolder(argc, argv) ? RunClipboardHolder(argc, argv) : RunChecker(argc, argv);
}
