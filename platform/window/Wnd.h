#pragma once

#include "platform/window/Input.h"
#include "platform/window/Styles.h"
#include "platform/window/WndEvents.h"

#include <atomic>

class CDropHandler;
struct WindowState;

// A window, and the base of every control and dialog. Window thread only, except where it says otherwise.
//
// The object outlives its window and can be created again; without a window its calls do nothing and answer zero.
// A window may be destroyed inside any handler, its own too. The destructor destroys a window that is left, but can no
// longer reach a derived OnDestroy: a class that needs it calls DestroyWindow in its own destructor.
//
// Children are placed in the parent's client coordinates and top-level windows in screen coordinates. A later child
// lies over an earlier one and follows it in the tab order.
class CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Life ------------------------------------------------------------------------------------------------------------

    // Without Style::Child the window is top-level and `parent`, if any, owns it. Sends OnCreate, then OnSize.
    bool CreateWnd(const QString& text, uint32_t style, const CRect& rect, CWnd* parent, int id = 0,
                   uint32_t exStyle = 0);
    // Destroys owned windows, sends OnDestroy, then destroys the children.
    void DestroyWindow();
    bool IsWindow() const { return m_id != 0; }
    CWndHandle GetHandle() const { return this; }
    // Hands an object to its window, which deletes it some time after being destroyed. Null when it has no window.
    template <class T>
    static T* GiveToWindow(std::unique_ptr<T> object) {
        T* const created = object->IsWindow() ? object.get() : nullptr;
        TakeOwnership(std::move(object));
        return created;
    }

    // The kind of window: "Edit", "CMkButton" ...
    virtual QString GetClassName() const { return {}; }
    uint32_t GetStyle() const;
    uint32_t GetExStyle() const;
    // For the control's own style bits and Style::TabStop.
    void ModifyStyle(uint32_t remove, uint32_t add);

    // Family ----------------------------------------------------------------------------------------------------------

    // The parent of a child, the owner of a top-level window.
    CWnd* GetParent() const;
    CWnd* GetTopLevel() const;
    std::vector<CWnd*> GetChildren() const;
    // Whether `window` lies inside this one, at any depth.
    bool IsChild(const CWnd* window) const;
    int GetDlgCtrlID() const;
    CWnd* GetDlgItem(int id) const;
    template <class T>
    T* GetDlgItem(int id) const {
        return dynamic_cast<T*>(GetDlgItem(id));
    }
    // The deepest visible window of this program at a screen point, enabled or not.
    static CWnd* WindowFromPoint(CPoint screenPoint);

    // Text and look ---------------------------------------------------------------------------------------------------

    virtual void SetWindowText(const QString& text);
    virtual QString GetWindowText() const;
    virtual void SetFont(const CFont& font);
    CFont GetFont() const;
    void SetIcon(const CBitmap& icon);
    // The window's own icon, else the program's.
    CBitmap GetIcon() const;

    void SetDlgItemText(int id, const QString& text);
    QString GetDlgItemText(int id) const;
    void SetDlgItemInt(int id, int64_t value);
    // Zero, and `ok` false, when the text is not a whole number.
    int GetDlgItemInt(int id, bool* ok = nullptr) const;
    void CheckDlgButton(int id, int state);
    int IsDlgButtonChecked(int id) const;
    // Checks `checked` and clears the other buttons from `first` to `last`.
    void CheckRadioButton(int first, int last, int checked);

    // These four last from one window of the object to the next, so a constructor may set them.
    // What OnEraseBkgnd fills with; at first kNoColor, which leaves the picture as it is.
    void SetBackgroundColor(ColorRef color);
    ColorRef GetBackgroundColor() const { return m_backgroundColor; }
    void SetDefaultCursor(Cursor cursor) { m_cursor = cursor; }
    // Unless enabled, the second press of a double click is one more OnLButtonDown.
    void EnableDoubleClicks() { m_doubleClicks = true; }
    // Not owned. Call again when its width has changed.
    void SetFrame(CWndFrame* frame);

    // Geometry --------------------------------------------------------------------------------------------------------

    CRect GetClientRect() const;
    // In screen coordinates. The frame of a top-level window counts with fixed nominal widths, whatever the window
    // manager really draws, so a stored rectangle means the same on every desktop.
    CRect GetWindowRect() const;
    // The window rectangle in the coordinates that MoveWindow takes.
    CRect GetRectInParent() const;
    // The window rectangle of a top-level window when it is neither maximised nor minimised.
    CRect GetNormalRect() const;
    static CSize WindowSizeForClient(CSize client, uint32_t style, uint32_t exStyle = 0);
    CPoint ClientToScreen(CPoint point) const;
    CRect ClientToScreen(const CRect& rect) const;
    CPoint ScreenToClient(CPoint point) const;
    CRect ScreenToClient(const CRect& rect) const;

    // OnSize and OnMove are sent before these return. Painting comes later, so a run of moves shows as one.
    void SetWindowPos(int x, int y, int width, int height, uint32_t flags = 0);
    void MoveWindow(int x, int y, int width, int height) { SetWindowPos(x, y, width, height); }
    void MoveWindow(const CRect& rect) { SetWindowPos(rect.left, rect.top, rect.Width(), rect.Height()); }
    // The smallest window size to which the user can drag a top-level window.
    void SetMinTrackSize(CSize size);
    // Calls OnSize with the present size, now or from the message loop, to have the window laid out again.
    void SendSize();
    void PostSize();
    // Shapes a top-level window, in window coordinates; an empty region makes it a rectangle again.
    void SetWindowRgn(const CRgn& region);
    // During a left-button press: lets the mouse move or resize the top-level window until the button is released.
    void BeginFrameDrag(HitArea area = HitArea::Caption);

    // State -----------------------------------------------------------------------------------------------------------

    void ShowWindow(ShowCommand command);
    void ShowWindow(bool show = true) { ShowWindow(show ? ShowCommand::Show : ShowCommand::Hide); }
    // False also when a parent is hidden.
    bool IsWindowVisible() const;
    bool IsZoomed() const;
    bool IsIconic() const;
    // A disabled window and its children get no input; their timers and messages go on.
    void EnableWindow(bool enable = true);
    bool IsWindowEnabled() const;
    void SetTopMost(bool topMost);
    void SetForegroundWindow();
    static CWnd* GetActiveWindow();

    void SetFocus();
    static CWnd* GetFocus();
    bool HasFocus() const { return IsWindow() && GetFocus() == this; }
    // Sends this window all mouse input; a floating window also gets what happens outside the program's windows.
    // Returns the window that had the capture.
    CWndHandle SetCapture();
    static void ReleaseCapture();
    static CWnd* GetCapture();
    bool HasCapture() const { return IsWindow() && GetCapture() == this; }
    // Whether the last mouse move went to this window.
    bool IsMouseOver() const;

    // A blinking caret, in client coordinates, that shows while the window has the focus.
    void ShowCaret(const CRect& rect);

    // Painting --------------------------------------------------------------------------------------------------------

    void Invalidate();
    void InvalidateRect(const CRect& rect);
    // Paints what is invalid in this window and its children now, not from the message loop.
    void UpdateWindow();
    // Invalidate and UpdateWindow.
    void RedrawWindow();
    // Shows a picture over the client area, its top-left corner at `topLeft`, in place of what the window painted
    // there, until another one comes; a null picture shows the painted pixels again. The screen takes it straight
    // from the picture, with no copy into the window's own, which suits one that changes every frame. It shares the
    // picture's pixels, so the caller hands in a picture that it no longer writes.
    void ShowPicture(const CBitmap& picture, CPoint topLeft = {});
    // The window with its children, as the screen shows it; of a top-level window, without the desktop's frame.
    CBitmap CapturePicture();

    // Timers and messages ---------------------------------------------------------------------------------------------

    // Calls OnTimer every `milliseconds`, also while a dialog, menu or drag runs. Setting an id again restarts it.
    void SetTimer(int id, int milliseconds);
    void KillTimer(int id);
    bool HasTimer(int id) const;

    intptr_t SendMessage(uint32_t message, intptr_t wParam = 0, intptr_t lParam = 0);
    bool SendCommand(int id, int code = CommandCode::Clicked, CWnd* sender = nullptr);
    // Fills in the record's head and calls OnNotify of `receiver`, by default the parent. Returns its answer.
    intptr_t SendNotify(NotifyHeader& record, int code, CWnd* receiver = nullptr);
    // Sends the parent this control's id with a CommandCode. False when this window did not survive it.
    bool NotifyParent(int code);
    void SendScroll(bool vertical, ScrollCode code, int position, CWnd* bar);
    // As the close box does: calls OnClose.
    void SendClose();

    // Any thread may post.
    void Post(std::function<void()> action) const { GetHandle().Post(std::move(action)); }
    void PostMessage(uint32_t message, intptr_t wParam = 0, intptr_t lParam = 0) const;
    void PostCommand(int id, int code = CommandCode::Clicked) const;
    void PostClose() const;

    // Has the base OnCommand run `action` for that control and code, until the window is destroyed.
    void BindCommand(int id, std::function<void()> action) { BindCommand(id, CommandCode::Clicked, std::move(action)); }
    void BindCommand(int id, int code, std::function<void()> action);

    // The PortId through which other processes reach this window (see MessagePort.h); 0 on failure. A message arrives
    // in WindowProc as RegisterWindowMessage of its name, and the port's title is the window's text.
    uint32_t GetPublicId();
    // Handles now what other processes have posted to that port, also those that have ended since.
    void DispatchPublicMessages();
    // Not owned; null ends it. See DragDrop.h.
    void SetDropHandler(CDropHandler* handler);
    // An entry in the menu of a top-level window, which opens with Alt+Space, or with a right click that no control
    // takes; choosing it calls OnSysCommand. F1 chooses the first such entry.
    void AppendSystemMenu(const QString& text, int id);

    // Questions that other windows ask --------------------------------------------------------------------------------

    // Sees the input for this window and its children first, the target before its parents. True consumes it.
    virtual bool PreTranslateMessage(const InputMessage&) { return false; }
    // DlgCode bits.
    virtual uint32_t OnGetDlgCode() const { return 0; }
    virtual void OnCtlColor(CWnd& /*control*/, ControlColors& /*colors*/) {}

protected:
    // False refuses the creation.
    virtual bool OnCreate() { return true; }
    // The children still exist.
    virtual void OnDestroy() {}
    // The user wants the window closed.
    virtual void OnClose() { DestroyWindow(); }
    // The client size.
    virtual void OnSize(int /*width*/, int /*height*/) {}
    virtual void OnMove() {}
    // False keeps a hidden window hidden, whoever asks to show it.
    virtual bool CanShow() const { return true; }
    virtual void OnShowWindow(bool /*shown*/) {}
    virtual void OnEnable(bool /*enabled*/) {}
    virtual void OnActivate(bool /*active*/) {}
    // To top-level windows: the user has come from, or gone to, another program.
    virtual void OnActivateApp(bool /*active*/) {}
    virtual void OnSetFocus(CWnd* /*previous*/) {}
    virtual void OnKillFocus(CWnd* /*next*/) {}
    virtual void OnCaptureLost() {}

    // The context is clipped to what is invalid. A change of size makes the whole window invalid.
    virtual void OnEraseBkgnd(CDC& dc);
    virtual void OnPaint(CDC& /*dc*/) {}

    // `keys` are MouseKey bits and points are in client coordinates.
    virtual void OnMouseMove(uint32_t /*keys*/, CPoint /*point*/) {}
    virtual void OnMouseLeave() {}
    virtual void OnLButtonDown(uint32_t /*keys*/, CPoint /*point*/) {}
    virtual void OnLButtonUp(uint32_t /*keys*/, CPoint /*point*/) {}
    virtual void OnLButtonDblClk(uint32_t /*keys*/, CPoint /*point*/) {}
    virtual void OnRButtonDown(uint32_t /*keys*/, CPoint /*point*/) {}
    virtual void OnRButtonUp(uint32_t keys, CPoint point);
    virtual void OnMButtonDown(uint32_t /*keys*/, CPoint /*point*/) {}
    virtual void OnMButtonUp(uint32_t /*keys*/, CPoint /*point*/) {}
    // Goes to the window under the mouse, and on to its parents while the answer is false.
    virtual bool OnMouseWheel(uint32_t /*keys*/, int /*delta*/, CPoint /*point*/) { return false; }
    // Asked of top-level windows.
    virtual HitArea OnNcHitTest(CPoint /*screenPoint*/) { return HitArea::Client; }
    // True lets the mouse through to whatever lies beneath.
    virtual bool IsMouseTransparent() const { return false; }

    virtual void OnKeyDown(int /*key*/, bool /*repeat*/) {}
    virtual void OnKeyUp(int /*key*/) {}
    virtual void OnChar(QChar /*character*/) {}

    virtual void OnTimer(int /*id*/) {}
    // From a control (`sender`), a menu or an accelerator. True when handled; the base runs what BindCommand bound.
    virtual bool OnCommand(int id, int code, CWnd* sender);
    virtual intptr_t OnNotify(NotifyHeader& /*record*/) { return 0; }
    virtual void OnHScroll(ScrollCode /*code*/, int /*position*/, CWnd* /*bar*/) {}
    virtual void OnVScroll(ScrollCode /*code*/, int /*position*/, CWnd* /*bar*/) {}
    virtual void OnSysCommand(int /*id*/) {}
    // The program's own and registered messages, sent or posted.
    virtual intptr_t WindowProc(uint32_t /*message*/, intptr_t /*wParam*/, intptr_t /*lParam*/) { return 0; }

private:
    friend class CWndHandle;
    friend struct WindowState;

    static void TakeOwnership(std::unique_ptr<CWnd> object);

    std::atomic<uint32_t> m_id = 0;
    ColorRef m_backgroundColor = kNoColor;
    Cursor m_cursor = Cursor::Arrow;
    bool m_doubleClicks = false;
    CWndFrame* m_frame = nullptr;
};

// Creates a child control whose object belongs to its window. Null when the creation fails.
template <class T>
T* CreateOwnedChild(const QString& text, uint32_t style, int x, int y, int width, int height, CWnd* parent, int id,
                    uint32_t exStyle = 0) {
    auto control = std::make_unique<T>();
    if (parent)
        control->CreateWnd(text, style | Style::Child, CRect::FromSize(x, y, width, height), parent, id, exStyle);
    return CWnd::GiveToWindow(std::move(control));
}
