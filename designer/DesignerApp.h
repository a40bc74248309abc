#pragma once

#include "common/kit/ProgramSetup.h"

// Glyphon from start to end.
class CDesignerApp {
public:
    CDesignerApp(int& argc, char** argv);

    // Runs the main window until it is closed, and returns the exit code.
    int Run();

private:
    CProgramSetup m_setup;
};
