#pragma once

class CInsideEvent;
class CWnd;

// Runs the dialog of the playlist event of the same kind, and on OK stores its values. The times stay as they are.
bool EditInsideEvent(CInsideEvent& event, CWnd* owner);
