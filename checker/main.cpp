#include "checker/CheckerApp.h"

int main(int argc, char** argv) {
    return RunChecker(argc, argv);
}
