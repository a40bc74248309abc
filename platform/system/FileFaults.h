#pragma once

#include <QString>
#include <functional>

// The steps of writing a file that a full or failing disk can refuse, and the reading of a whole file, which a share
// that hardly answers can hold. A test sets a hook to make any of them fail or wait as the disk would; without one,
// which is how the programs run, every step goes to the system.
enum class FileStep { Write, Sync, Close, Rename, SyncFolder, Read };

// Asked before each step, with the path of the file being written (the target, not its temporary neighbour) or read:
// the errno that the step fails with, or 0 to let it run. Any thread may be asking, and the hook may wait before it
// answers without holding up the others; null removes the hook.
using FileFaultHook = std::function<int(FileStep step, const QString& path)>;
void SetFileFaultHook(FileFaultHook hook);

// What the hook answers; 0 without one.
int GetInjectedFileFault(FileStep step, const QString& path);
