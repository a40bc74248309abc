#pragma once

#include "platform/window/DC.h"

// The head of every notification. A control derives a record with further fields; the receiver may write into it.
struct NotifyHeader {
    virtual ~NotifyHeader() = default;
    // The derived record, or null when this is another kind.
    template <class T>
    T* As() {
        return dynamic_cast<T*>(this);
    }

    CWnd* sender = nullptr;
    int id = 0;
    int code = 0;
};

enum class ScrollCode { LineUp, LineDown, PageUp, PageDown, ThumbPosition, ThumbTrack, Top, Bottom };

enum class ShowCommand { Hide, Show, ShowNoActivate, Minimize, Maximize, Restore };

// The keys that a focused control keeps from its dialog.
namespace DlgCode {
constexpr uint32_t WantArrows = 0x1;
constexpr uint32_t WantTab = 0x2;
constexpr uint32_t WantAllKeys = 0x4;
} // namespace DlgCode

// What a press at some point of a borderless top-level window does: nothing special, move it, or resize it.
enum class HitArea { Client, Caption, Left, Right, Top, TopLeft, TopRight, Bottom, BottomLeft, BottomRight };

// A stock control asks its parent for these before it paints.
struct ControlColors {
    enum class Kind { Static, Edit }; // a read-only or disabled edit counts as a static

    Kind kind;
    ColorRef text;
    ColorRef back;
};

// The widths of a window's border.
struct Insets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const Insets&) const = default;
};

// A border of a control's own, in place of the one that its styles give it.
class CWndFrame {
public:
    enum class Event { MouseEntered, MouseLeft };

    virtual ~CWndFrame() = default;
    virtual int GetFrameWidth() const = 0;
    // Called whenever the host's size, focus, enabled or hover state has changed.
    virtual void PaintFrame(CDC& dc, const CRect& windowRect) = 0;
    virtual void OnMessage(Event event) = 0;
};

enum CheckState { kUnchecked, kChecked, kIndeterminate };

// What CheckDlgButton needs of a button.
class CCheckable {
public:
    virtual ~CCheckable() = default;
    virtual int GetCheck() const = 0;
    // Sends no command.
    virtual void SetCheck(int state) = 0;
};

struct TextRange {
    int start = 0;
    int end = 0;

    bool IsEmpty() const { return start == end; }
    bool operator==(const TextRange&) const = default;
};

// What the stock edit and the kit's own have in common.
class CTextField {
public:
    virtual ~CTextField() = default;
    // A start of -1 selects nothing; a negative end is the end of the text. The caret goes to the end of the range.
    virtual void SetSel(int start, int end) = 0;
    virtual TextRange GetSel() const = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual void SetMargins(int left, int right) = 0;
    void SelectAll() { SetSel(0, -1); }
};
