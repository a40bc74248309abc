#pragma once

#include <QString>

// The clipboard's content dies with the program that put it there. To leave a text behind, a program starts a second
// copy of itself, the holder, which shows no window and lives until something else is put on the clipboard.

// True once the holder has the text on the clipboard.
[[nodiscard]] bool LeaveClipboardText(const QString& text);
// For a program about to end: when the clipboard still holds what it put there, a holder takes it over, in every form
// that it was offered in. True when there was nothing to hand on, or the holder has it.
bool HandOnClipboard();

// A program that leaves texts begins its `main` with these two.
bool IsClipboardHolder(int argc, char** argv);
int RunClipboardHolder(int argc, char** argv);
