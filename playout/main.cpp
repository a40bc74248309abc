#include "playout/app/PlayoutApp.h"

int main(int argc, char** argv) {
    return RunPlayoutApp(argc, argv);
}
