#pragma once

#include "platform/system/MessagePort.h"
#include "platform/window/Menu.h"
#include "platform/window/Wnd.h"
#include "platform/window/internal/Native.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

// All that the layer knows of one window. Whoever calls a handler holds a Ptr meanwhile: the state, its widget and an
// object that belongs to the window are deleted from the message loop, after the last Ptr has gone.
struct WindowState : std::enable_shared_from_this<WindowState> {
    using Ptr = std::shared_ptr<WindowState>;

    struct Timer {
        QTimer timer;
        bool due = false;
    };

    // WindowState.cpp: life and family
    static bool Create(CWnd& object, const QString& text, uint32_t style, const CRect& rect, CWnd* parent,
                       int controlId, uint32_t exStyle);
    // Null for a window that is gone.
    static Ptr Find(uint32_t id);
    static Ptr Of(const CWnd* window) { return window ? Find(window->m_id) : nullptr; }
    // The oldest or least recently active first.
    static std::vector<Ptr>& TopLevels();
    static void DestroyAll();
    ~WindowState();
    void Destroy();
    // Parts the object from the window; no handler is called afterwards.
    void Detach();
    bool IsTopLevel() const { return !(style & Style::Child) || !parent; }
    bool IsFloating() const { return IsTopLevel() && ((style & Style::Child) || (exStyle & ExStyle::NoActivate)); }
    WindowState& GetTop();
    // True also for the window itself.
    bool Contains(const Ptr& other) const;
    bool IsVisible() const;
    // It and its parents are enabled.
    bool TakesInput() const;
    void Show(ShowCommand command);
    void Enable(bool enable);
    void SetTimer(int timerId, int milliseconds);
    void Close();
    void ShowSystemMenu(CPoint screenPoint);

    // WindowGeometry.cpp
    static Insets GetDesktopFrame(uint32_t style, uint32_t exStyle);
    static int GetStyleFrameWidth(uint32_t style, uint32_t exStyle);
    // The widget's place: the window rectangle without the desktop's frame.
    CRect GetSurfaceRect() const;
    // In the widget.
    CRect GetClientArea() const;
    CPoint GetClientOriginOnScreen() const;
    CRect GetScreenRect() const;
    void SetRect(const CRect& newRect);
    void PlaceSurface();
    void UpdateFrameWidth();
    void SendSize();
    void Maximize();
    void Restore();
    // The user or the window manager has changed the window.
    void AdoptNativeGeometry();
    void AdoptNativeState();

    // WindowPaint.cpp
    void Invalidate(const CRect& clientRect);
    void InvalidateAll();
    void InvalidateTree();
    void InvalidateFrame();
    static void SchedulePaint();
    // What SchedulePaint asked for, if it is still to be done.
    static void PaintScheduled();
    void PaintTree();
    void Flush();
    // A top-level window holds the one picture of itself and its children, each child drawing into its own place
    // there. The picture that this window draws into, made on first use; until then the window is see-through.
    QImage& GetPicture();
    // Where the window's corner lies in the picture.
    QPoint GetPictureOffset() const;
    // Shown while its top-level window is: the top-level window itself, or a child shown within it.
    bool IsShownInTop() const;
    // What the window may draw on, in the picture: its place, less what its parents, its later siblings and its own
    // children cover. Empty for a child that is hidden within its top-level window, which keeps its picture while it
    // is itself hidden.
    QRegion GetDrawableArea() const;
    // A top-level window: that area of the picture (in it) is to be painted again by whichever window shows there.
    void Expose(const QRegion& area);
    // Draws that area of the surface (in its coordinates): the shown picture where it lies, else the window's picture.
    void Blit(QPainter& painter, const QRegion& area) const;
    void ShowPicture(const QImage& image, QPoint clientTopLeft);
    // Has the window erase and paint its client area in that context.
    void PaintClient(CDC& dc);
    void SetCaret(const CRect& clientRect);

    // WindowFocus.cpp
    static Ptr GetFocus();
    static Ptr GetActive();
    static Ptr GetCapture();
    static void SetCapture(const Ptr& window);
    static void UpdateNativeGrab();
    static void DeactivateProgram();
    void SetFocus();
    // `native` also asks the desktop for it.
    void Activate(bool native);
    // The enabled window that stands in front of this disabled one, if any.
    Ptr FindBlocker();
    // Before the window is hidden, disabled or destroyed.
    void GiveUpCapture();
    void GiveUpFocus();

    // InputRouter.cpp
    // The deepest visible window at the point; for the mouse, disabled and transparent ones are passed over.
    Ptr HitTest(CPoint screenPoint, bool forMouse);
    static Ptr TopLevelAt(CPoint screenPoint);
    static Ptr GetHovered();
    static void SetHovered(const Ptr& window);
    void Deliver(const InputMessage& message);
    HitArea AskHitArea(CPoint screenPoint) { return wnd ? wnd->OnNcHitTest(screenPoint) : HitArea::Client; }
    Cursor GetCursor() const { return wnd ? wnd->m_cursor : Cursor::Arrow; }
    bool WantsDoubleClicks() const { return wnd && wnd->m_doubleClicks; }
    void SendSysCommand(int command);

    CWnd* wnd = nullptr;
    std::unique_ptr<CWnd> ownedObject;
    uint32_t id = 0;
    int controlId = 0;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    bool destroying = false;
    Ptr parent; // or owner
    std::vector<Ptr> children;

    QString text;
    CFont font;
    CBitmap icon;

    CRect rect;
    int frameWidth = 0;
    CSize minTrackSize;
    CRect normalRect;     // while maximised
    CRect rectBeforeUser; // before the latest run of changes by the window manager
    QElapsedTimer sinceUserChange;
    bool zoomed = false;
    bool iconic = false;
    bool placing = false;

    std::unique_ptr<QWidget> surface;
    QWidget* hosted = nullptr; // a stock control's inside, a child of the surface
    QImage picture;            // of a top-level window
    bool drawn = false;        // it has drawn into the picture, which from then on shows it
    QImage shown;              // shown over the client area in place of the picture's pixels there
    QPoint shownAt;            // in client coordinates
    QRegion invalid;           // in client coordinates
    bool frameInvalid = true;
    bool painting = false;
    CRect caret;

    uint32_t lastFocus = 0; // of a top-level window
    std::map<int, std::shared_ptr<Timer>> timers;
    std::map<std::pair<int, int>, std::function<void()>> commands;
    std::vector<MenuItem> systemMenu;
    CDropHandler* dropHandler = nullptr;
    std::unique_ptr<CMessagePort> port;

private:
    static void MoveFocus(const Ptr& next);
    void SetVisible(bool visible, bool activate);
    void ApplyRect(const CRect& newRect, bool placeSurface);
    void PaintFrame();
    void Paint();
    // The window has lost what it drew, as when it is shown or moved: its part of the picture starts again from its
    // background, and it and its children paint it again.
    void Renew();
    QRect GetPictureRect() const;
    // What its part of the picture starts from: its own background, else its nearest parent's.
    QColor GetStartColor() const;
};

// Any thread: runs the action from the window thread's message loop. Dropped when there is no window system.
void PostToWindowThread(std::function<void()> action);
// No display: there is no user and no window manager, so the toolkit's view of focus and geometry is ignored.
bool IsHeadless();
