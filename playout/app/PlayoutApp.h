#pragma once

// Castora's whole life: it prepares the process and runs the main window. Returns the exit code.
int RunPlayoutApp(int argc, char** argv);
