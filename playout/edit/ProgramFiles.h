#pragma once

#include <functional>

class CProgramView;

// The "New" and "Open" commands of a view's program. Both offer to save unsaved changes first, and give true when the
// program has been replaced. A file that does not load is reported and leaves the program as it was.
bool NewProgram(CProgramView& view);
bool OpenProgram(CProgramView& view);

// The menu of the view's program button: those two, "Save" and "Save As".
void ShowProgramMenu(CProgramView& view, const std::function<void()>& afterNew = {});
