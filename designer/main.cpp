#include "designer/DesignerApp.h"

int main(int argc, char** argv) {
    return CDesignerApp(argc, argv).Run();
}
