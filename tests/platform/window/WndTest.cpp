#include "platform/system/MessagePort.h"
#include "platform/window/PictureSlot.h"
#include "tests/support/window/WindowTest.h"

#include <future>

using testing::ElementsAre;

namespace {

// Writes what it receives into a shared journal.
class CRecorder : public CWnd {
public:
    CRecorder(QStringList& journal, const QString& name) : m_journal(journal), m_name(name) {}
    ~CRecorder() override { DestroyWindow(); }
    bool PreTranslateMessage(const InputMessage& message) override { return message.IsKeyDown(swallowedKey); }

    int swallowedKey = 0;
    std::function<void()> onTimer;

protected:
    bool OnCreate() override { return Note("create"); }
    void OnDestroy() override { Note("destroy"); }
    void OnSize(int width, int height) override { Note(QString("size %1x%2").arg(width).arg(height)); }
    void OnSetFocus(CWnd*) override { Note("focus"); }
    void OnKillFocus(CWnd*) override { Note("blur"); }
    void OnKeyDown(int key, bool) override { Note(QString("key %1").arg(key)); }
    void OnChar(QChar character) override { Note(QString("char %1").arg(character)); }
    void OnLButtonDown(uint32_t, CPoint point) override { Note(QString("down %1,%2").arg(point.x).arg(point.y)); }
    void OnLButtonDblClk(uint32_t, CPoint) override { Note("double"); }
    void OnMouseLeave() override { Note("leave"); }
    void OnTimer(int) override { onTimer(); }
    intptr_t WindowProc(uint32_t message, intptr_t wParam, intptr_t lParam) override {
        Note(QString("message %1").arg(wParam));
        return message == RegisterWindowMessage("Sum") ? wParam + lParam : 0;
    }

private:
    bool Note(const QString& event) {
        m_journal.append(m_name + ' ' + event);
        return true;
    }

    QStringList& m_journal;
    QString m_name;
};

class WndTest : public WindowTest {
protected:
    WndTest() {
        top.CreateWnd({}, Style::Popup | Style::Visible, {100, 100, 400, 300}, nullptr);
        child.CreateWnd({}, Style::VisibleChild | Style::Border, {10, 10, 112, 62}, &top, 7);
        opening = Take();
    }

    QStringList Take() { return std::exchange(journal, {}); }

    QStringList journal;
    QStringList opening;
    CRecorder top{journal, "top"};
    CRecorder child{journal, "child"};
};

} // namespace

TEST_F(WndTest, LifeEventsComeAtOnceAndInOrder) {
    EXPECT_THAT(opening,
                ElementsAre("top create", "top size 300x200", "top focus", "child create", "child size 100x50"));
    child.SetFocus();
    child.MoveWindow(0, 0, 22, 12);
    top.DestroyWindow();
    EXPECT_THAT(Take(), ElementsAre("top blur", "child focus", "child size 20x10", "child blur", "top destroy",
                                    "child destroy"));
    EXPECT_EQ(CWnd::GetFocus(), nullptr);
}

// So that a window can still store where those it owns stand.
TEST_F(WndTest, AnOwnerHearsOfItsEndWhileTheWindowsThatItOwnsStillStand) {
    CRecorder owned{journal, "owned"};
    owned.CreateWnd({}, Style::Popup | Style::Visible, {500, 100, 600, 200}, &top);
    Take();
    top.DestroyWindow();
    const QStringList events = Take();
    EXPECT_THAT(events.filter("destroy"), ElementsAre("top destroy", "child destroy", "owned destroy"));
    EXPECT_FALSE(owned.IsWindow());
}

TEST_F(WndTest, AHandleAndItsMessagesDoNotPassToTheNextWindowOfTheObject) {
    const CWndHandle handle = &child;
    child.PostMessage(kUserMessage, 1);
    child.DestroyWindow();
    child.SetTimer(1, 1);
    child.CreateWnd({}, Style::VisibleChild, {0, 0, 5, 5}, &top);
    Take();
    child.PostMessage(kUserMessage, 2);
    PumpMessages();
    EXPECT_FALSE(handle);
    EXPECT_THAT(Take(), ElementsAre("child message 2"));
}

TEST_F(WndTest, AParentCanTakeAKeyAndItsCharacterFromItsChild) {
    child.SetFocus();
    Take();
    top.swallowedKey = 'A';
    TypeText("ab");
    PressKey('C', Modifier::Alt);
    EXPECT_THAT(Take(), ElementsAre("child key 66", "child char b", "child key 67"));
}

TEST_F(WndTest, TheMouseGoesToTheCaptureOrElseToTheEnabledWindowUnderIt) {
    DoubleClick(top, {20, 20});
    child.EnableDoubleClicks();
    DoubleClick(top, {20, 20});
    EXPECT_THAT(Take(), ElementsAre("child down 9,9", "child down 9,9", "child down 9,9", "child double"));

    child.SetCapture();
    Click(top, {200, 0});
    child.EnableWindow(false);
    Click(top, {20, 20});
    top.EnableWindow(false);
    Click(top, {20, 20});
    EXPECT_THAT(Take(), ElementsAre("child down 189,-11", "child leave", "top down 20,20", "top leave"));
}

TEST_F(WndTest, ATimerGoesOnWhileItsOwnHandlerRunsALoop) {
    int ticks = 0;
    top.onTimer = [&] {
        if (++ticks == 1)
            RunMessageLoop([&] { return ticks < 4; });
    };
    top.SetTimer(1, 1);
    EXPECT_TRUE(WaitUntil([&] { return ticks >= 4; }));
}

TEST_F(WndTest, RegisteredMessagesArriveThroughThePortUntilTheWindowGoes) {
    RegisterWindowMessage("Sum");
    top.SetWindowText("Server");
    const PortId port = top.GetPublicId();
    auto answers = std::async([port] { return std::pair(SendPortMessage(port, {"Sum", 40, 2}), GetPortTitle(port)); });
    ASSERT_TRUE(WaitUntil([&] { return answers.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    const auto [sum, title] = answers.get();
    EXPECT_EQ(sum, 42);
    EXPECT_EQ(title, "Server");
    top.DestroyWindow();
    EXPECT_FALSE(PostPortMessage(port, {"Sum"}));
}

TEST_F(WndTest, AFrameDragResizesDownToTheMinimum) {
    top.SetMinTrackSize({250, 50});
    MouseDown(top, {2, 2});
    top.BeginFrameDrag(HitArea::TopLeft);
    MouseMove(top, {102, 32});
    MouseUp(top, {});
    EXPECT_EQ(top.GetWindowRect(), (CRect{150, 130, 400, 300}));
}

TEST_F(WndTest, TheMouseMeetsAWindowWhereTheDesktopShowsItBeforeTheLayerHearsOfAMove) {
    // The desktop has put the window 300 pixels to the right, and so far only the mouse events tell of it.
    const CPoint shown{400, 100};
    const auto inject = [&](InputKind kind, CPoint inWindow, uint32_t keys) {
        InjectMouse(top, kind, shown + inWindow, keys, 0, false, inWindow);
    };
    inject(InputKind::LButtonDown, {20, 20}, MouseKey::Left);
    inject(InputKind::LButtonUp, {20, 20}, 0);
    EXPECT_THAT(Take(), ElementsAre("child down 9,9"));

    // A frame drag moves the window from where it is shown, by as far as the pointer goes on the desktop, also while
    // the desktop has yet to follow the layer's last move.
    inject(InputKind::LButtonDown, {2, 2}, MouseKey::Left);
    top.BeginFrameDrag(HitArea::Caption);
    inject(InputKind::MouseMove, {52, 32}, MouseKey::Left);
    EXPECT_EQ(top.GetWindowRect(), (CRect{450, 130, 750, 330}));
    inject(InputKind::MouseMove, {62, 42}, MouseKey::Left);
    inject(InputKind::LButtonUp, {62, 42}, 0);
    EXPECT_EQ(top.GetWindowRect(), (CRect{460, 140, 760, 340}));
}

TEST_F(WindowTest, AWindowPaintsTheNewestFrameOfItsSlot) {
    struct CScreen : CWnd {
        void OnPaint(CDC& dc) override { dc.DrawBitmap(0, 0, slot.Get()); }
        CPictureSlot slot;
    } screen;
    screen.CreateWnd({}, Style::Popup | Style::Visible, {0, 0, 8, 8}, nullptr);
    screen.slot.SetWindow(&screen);
    const std::jthread producer([&] {
        for (ColorRef color = 1; color <= 200; ++color)
            screen.slot.Put(CBitmap(8, 8, color));
    });
    EXPECT_TRUE(WaitUntil([&] { return PixelAt(screen, {4, 4}) == 200; }));
}

TEST_F(WindowTest, TheClipboardHoldsOnlyWhatWasPutLast) {
    PutClipboardText("text");
    PutClipboardData(QByteArray("a\0b", 3), "KTZ_Data");
    EXPECT_EQ(GetClipboardData("KTZ_Data"), QByteArray("a\0b", 3));
    EXPECT_FALSE(IsClipboardFormatAvailable("CB_Clips"));
    EXPECT_EQ(GetClipboardText(), "");
}
