#pragma once

#include <functional>

class CProgramView;

// The "New" and "Open" commands of a view's program. Both offer to save unsaved changes first. New gives true when
// the program has been replaced. Open gives true when a file was chosen: it is read off the window thread and
// replaces the program once read, unless the program went on air meanwhile, or the operator keeps the changes made
// meanwhile. A file that does not load is reported and leaves the program as it was.
bool NewProgram(CProgramView& view);
bool OpenProgram(CProgramView& view);

// The menu of the view's program button: those two, "Save" and "Save As".
void ShowProgramMenu(CProgramView& view, const std::function<void()>& afterNew = {});
