#include "renderserver/RenderServerApp.h"

int main(int argc, char** argv) {
    return RunRenderServer(argc, argv);
}
