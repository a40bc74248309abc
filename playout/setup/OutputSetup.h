#pragma once

class CPlayoutMainWnd;

// The "Output" command, which is refused while the player runs.
void EditOutput(CPlayoutMainWnd& window);

// Offers the output's settings until they work or the operator gives up. True when new ones are in force and stored;
// otherwise the old output is back. Forced, for when there is no output, it tries unchanged settings too.
bool RunOutputSetupDialog(CPlayoutMainWnd& window, bool forced);
