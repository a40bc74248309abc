#pragma once

// Pixmere from start to end; gives the exit status.
int RunRenderServer(int argc, char** argv);
