#pragma once

// The values are the ones that settings files store.
enum class ProcessPriority { Normal = 32, AboveNormal = 32768, High = 128, RealTime = 256 };

// Relative to the process.
enum class ThreadPriority {
    Idle = -15,
    Lowest = -2,
    BelowNormal = -1,
    Normal = 0,
    AboveNormal = 1,
    Highest = 2,
    TimeCritical = 15,
};

// Moves all threads of the process. False, with nothing changed, when the user may not raise priorities.
bool SetProcessPriority(ProcessPriority priority);
// From 0 (very low) over 2 (normal) to 3 (high).
bool SetProcessIoPriority(int level);

// The system's id of the calling thread.
int GetCurrentThreadId();
// Does nothing, and answers false, where the user could not raise the thread again afterwards.
bool SetThreadPriority(int threadId, ThreadPriority priority);
// The name that debuggers and `top -H` show for the calling thread; 15 bytes are kept.
void SetCurrentThreadName(const char* name);
