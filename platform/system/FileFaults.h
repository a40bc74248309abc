#pragma once

#include <QString>
#include <functional>

// The steps of writing a file that a full or failing disk can refuse. A test sets a hook to make any of them fail
// as the disk would; without one, which is how the programs run, every step goes to the system.
enum class FileStep { Write, Sync, Close, Rename, SyncFolder };

// Asked before each step, with the path of the file being written (the target, not its temporary neighbour):
// the errno that the step fails with, or 0 to let it run. Any thread may be asking; null removes the hook.
using FileFaultHook = std::function<int(FileStep step, const QString& path)>;
void SetFileFaultHook(FileFaultHook hook);

// What the hook answers; 0 without one.
int GetInjectedFileFault(FileStep step, const QString& path);
