#pragma once

// Probexa from start to end; gives the exit status.
int RunChecker(int argc, char** argv);
