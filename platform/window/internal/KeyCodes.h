#pragma once

class QKeyEvent;

// The layer's code for a key of the toolkit; the keypad has codes of its own.
int ToKeyCode(const QKeyEvent& event);
// And back.
int ToQtKey(int key);
