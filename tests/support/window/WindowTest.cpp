#include "tests/support/window/WindowTest.h"

#include "common/kit/FileDlg.h"
#include "common/kit/MkMessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

using DialogAction = std::function<void(CWDlgClass&)>;

std::deque<DialogAction> g_dialogActions;
std::vector<CWndHandle> g_servedDialogs;
std::deque<QString> g_menuChoices;
uint32_t g_heldButtons = 0;
QTimer* g_unexpectedDialogWatch = nullptr;
int g_unexpectedDialogCount = 0;
// How often the watch looks for a dialog that nobody answers; only the failure waits for it.
constexpr int kUnexpectedDialogWatchMs = 10;
// Code that asks again whenever it is refused, as the last save before an exit does, would never give up.
constexpr int kMostUnexpectedDialogs = 20;

// Before any test, since one without windows would otherwise start an event loop that cannot show any.
class CWindowEnvironment : public testing::Environment {
    void SetUp() override { EnsureWindowSystem(); }
};

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new CWindowEnvironment);

void Inject(CWnd& window, InputKind kind, CPoint point, uint32_t keys, int delta = 0, bool secondClick = false) {
    InjectMouse(window, kind, window.ClientToScreen(point), g_heldButtons | keys, delta, secondClick);
}

// Goes on through the top-level window when the input has destroyed the window that it was aimed at.
void PressAndRelease(CWnd& window, CPoint point, uint32_t button, uint32_t keys, bool secondClick = false) {
    const CWndHandle top = window.GetTopLevel();
    const CPoint screenPoint = window.ClientToScreen(point);
    const bool left = button == MouseKey::Left;
    if (top)
        InjectMouse(*top.Get(), InputKind::MouseMove, screenPoint, keys);
    if (top)
        InjectMouse(*top.Get(), left ? InputKind::LButtonDown : InputKind::RButtonDown, screenPoint, keys | button, 0,
                    secondClick);
    if (top)
        InjectMouse(*top.Get(), left ? InputKind::LButtonUp : InputKind::RButtonUp, screenPoint, keys);
}

QString GetTypedText(int key, uint32_t modifiers) {
    if (key >= 'A' && key <= 'Z')
        return QChar(modifiers & Modifier::Ctrl ? key - 'A' + 1 : modifiers & Modifier::Shift ? key : key - 'A' + 'a');
    const bool typesItself = key == Key::Back || key == Key::Tab || key == Key::Return || key == Key::Escape ||
                             key == Key::Space || (key >= '0' && key <= '9');
    return typesItself ? QString(QChar(key)) : QString();
}

int FindMenuItem(const std::vector<MenuItem>& items, const QString& path) {
    for (const MenuItem& item : items) {
        const QString text = item.text.section('\t', 0, 0).remove('&');
        if (item.flags & (MenuFlag::Grayed | MenuFlag::Separator))
            continue;
        if (!item.isSubMenu && text == path)
            return item.id;
        if (item.isSubMenu && path.startsWith(text + '/'))
            return FindMenuItem(item.items, path.mid(text.size() + 1));
    }
    ADD_FAILURE() << "the menu offers no " << path.toStdString();
    return 0;
}

int AnswerMenu(const std::vector<MenuItem>& items) {
    if (g_menuChoices.empty())
        return 0;
    const QString path = g_menuChoices.front();
    g_menuChoices.pop_front();
    return FindMenuItem(items, path);
}

void ServeDialogs() {
    if (g_dialogActions.empty())
        return;
    QTimer::singleShot(1, ServeDialogs);
    auto* const dialog = dynamic_cast<CWDlgClass*>(CWnd::GetActiveWindow());
    if (!dialog || !dialog->IsModal() || !dialog->IsWindowVisible() ||
        std::ranges::count(g_servedDialogs, dialog->GetHandle()))
        return;
    g_servedDialogs.push_back(dialog);
    const DialogAction action = g_dialogActions.front();
    g_dialogActions.pop_front();
    action(*dialog);
}

// A modal dialog or message box that the test did not ask for would wait for ever for an answer: the test fails with
// its text and the dialog ends with kIdCancel, the answer that gives up the least.
void EndUnexpectedDialog() {
    if (!g_dialogActions.empty())
        return;
    auto* const dialog = dynamic_cast<CWDlgClass*>(CWnd::GetActiveWindow());
    if (!dialog || !dialog->IsModal() || dialog->IsEnding() || !dialog->IsWindowVisible() ||
        std::ranges::count(g_servedDialogs, dialog->GetHandle()))
        return;
    if (const auto* box = dynamic_cast<const CMkMessageBoxDlg*>(dialog))
        ADD_FAILURE() << "an unexpected message box: " << box->GetText().toStdString();
    else
        ADD_FAILURE() << "an unexpected dialog: " << dialog->GetWindowText().toStdString();
    dialog->EndDialog(kIdCancel);
    if (++g_unexpectedDialogCount < kMostUnexpectedDialogs)
        return;
    const testing::TestInfo* const test = testing::UnitTest::GetInstance()->current_test_info();
    std::fprintf(stderr, "%s.%s asks again whenever it is refused; the run stops.\n", test ? test->test_suite_name() : "",
                 test ? test->name() : "");
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace

void EnsureWindowSystem() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    // Never deleted: globals of the code under test may outlive main().
    [[maybe_unused]] static const auto* system = new CWindowSystem(argc, argv);
}

bool CTestDialog::OnCommand(int id, int code, CWnd* sender) {
    commands.push_back({id, code});
    return CWDlgClass::OnCommand(id, code, sender);
}

void CTestDialog::OnVScroll(ScrollCode code, int position, CWnd*) {
    if (onScroll)
        onScroll(code, position);
}

WindowTest::WindowTest() {
    EnsureWindowSystem();
    g_Theme = {};
    MkThemeColors();
    PutClipboard({});
    if (!g_unexpectedDialogWatch) {
        g_unexpectedDialogWatch = new QTimer(QCoreApplication::instance());
        QObject::connect(g_unexpectedDialogWatch, &QTimer::timeout, EndUnexpectedDialog);
    }
    g_unexpectedDialogCount = 0;
    g_unexpectedDialogWatch->start(kUnexpectedDialogWatchMs);
}

WindowTest::~WindowTest() {
    EXPECT_TRUE(g_dialogActions.empty()) << "a dialog that the test waited for did not open";
    EXPECT_TRUE(g_menuChoices.empty()) << "a menu that the test waited for did not open";
    g_dialogActions.clear();
    g_menuChoices.clear();
    g_heldButtons = 0;
    g_unexpectedDialogWatch->stop();
    InjectKey(InputKind::Char, 0, Modifier::None);
    SetMenuChooser({});
    SetDragRunner({});
    SetMainWnd(nullptr);
    PumpMessages();
}

void MouseMove(CWnd& window, CPoint point, uint32_t keys) {
    Inject(window, InputKind::MouseMove, point, keys);
}

void MouseDown(CWnd& window, CPoint point, uint32_t button, uint32_t keys) {
    g_heldButtons |= button;
    Inject(window,
           button == MouseKey::Left    ? InputKind::LButtonDown
           : button == MouseKey::Right ? InputKind::RButtonDown
                                       : InputKind::MButtonDown,
           point, keys);
}

void MouseUp(CWnd& window, CPoint point, uint32_t button, uint32_t keys) {
    g_heldButtons &= ~button;
    Inject(window,
           button == MouseKey::Left    ? InputKind::LButtonUp
           : button == MouseKey::Right ? InputKind::RButtonUp
                                       : InputKind::MButtonUp,
           point, keys);
}

void Click(CWnd& window, CPoint point, uint32_t keys) {
    PressAndRelease(window, point, MouseKey::Left, keys);
}

void Click(CWnd& window) {
    Click(window, window.GetClientRect().CenterPoint());
}

void DoubleClick(CWnd& window, CPoint point) {
    Click(window, point);
    PressAndRelease(window, point, MouseKey::Left, 0, true);
}

void RightClick(CWnd& window, CPoint point) {
    PressAndRelease(window, point, MouseKey::Right, 0);
}

void DragMouse(CWnd& window, CPoint from, CPoint to, uint32_t keys) {
    // The window may move with the drag.
    const CPoint start = window.ClientToScreen(from);
    const CPoint end = window.ClientToScreen(to);
    MouseMove(window, from, keys);
    MouseDown(window, from, MouseKey::Left, keys);
    MouseMove(window, window.ScreenToClient(CPoint{(start.x + end.x) / 2, (start.y + end.y) / 2}), keys);
    MouseMove(window, window.ScreenToClient(end), keys);
    MouseUp(window, window.ScreenToClient(end), MouseKey::Left, keys);
}

void TurnWheel(CWnd& window, CPoint point, int delta) {
    Inject(window, InputKind::MouseWheel, point, 0, delta);
}

void PressKey(int key, uint32_t modifiers) {
    InjectKey(InputKind::KeyDown, key, modifiers, GetTypedText(key, modifiers));
    InjectKey(InputKind::KeyUp, key, Modifier::None);
}

void TypeText(const QString& text) {
    for (const QChar character : text) {
        const bool hasKey = character.unicode() < 0x80 && (character.isLetterOrNumber() || character == ' ');
        const int key = hasKey ? character.toUpper().unicode() : int(Key::Other);
        InjectKey(InputKind::KeyDown, key, character.isUpper() ? Modifier::Shift : Modifier::None, character);
        InjectKey(InputKind::KeyUp, key, Modifier::None);
    }
}

uint32_t DropOn(CWnd& window, CPoint point, const CDataObject& data, uint32_t keys) {
    const CPoint screenPoint = window.ClientToScreen(point);
    const bool accepted =
        InjectDrag(window, DragStep::Over, data, screenPoint, keys | MouseKey::Left) != DropEffect::None;
    return InjectDrag(window, accepted ? DragStep::Drop : DragStep::Leave, data, screenPoint, keys);
}

void ChooseFromNextMenu(const QString& path) {
    g_menuChoices.push_back(path);
    SetMenuChooser(AnswerMenu);
}

void OnNextDialog(std::function<void(CWDlgClass&)> action) {
    g_dialogActions.push_back(std::move(action));
    QTimer::singleShot(0, ServeDialogs);
}

void AnswerNextDialog(int id) {
    OnNextDialog([id](CWDlgClass& dialog) {
        if (CWnd* button = dialog.GetDlgItem(id))
            return Click(*button);
        ADD_FAILURE() << dialog.GetWindowText().toStdString() << " has no button " << id;
        dialog.EndDialog(kIdCancel);
    });
}

void ChooseNextFile(const QString& name) {
    OnNextDialog([name](CWDlgClass& dialog) {
        dialog.SetDlgItemText(CFileDlg::kName, name);
        auto& files = *dialog.GetDlgItem<CMFileList>(CFileDlg::kFileList);
        files.SetFocus();
        for (int row = 0; row < files.GetItemCount(); ++row) {
            if (files.GetFileName(row) == name)
                files.SelectOnly(row);
        }
        dialog.SendCommand(kIdOk);
        if (!dialog.IsEnding()) {
            ADD_FAILURE() << dialog.GetWindowText().toStdString() << " refused " << name.toStdString();
            dialog.EndDialog(kIdCancel);
        }
    });
}

ColorRef PixelAt(CWnd& window, CPoint point) {
    const CPoint corner =
        window.GetStyle() & Style::Child ? window.GetWindowRect().TopLeft() : window.ClientToScreen(CPoint());
    point = window.ClientToScreen(point) - corner;
    return window.CapturePicture().GetPixel(point.x, point.y);
}

void SaveScreenshot(CWnd& window, const QString& name) {
    const QString folder = qEnvironmentVariable("CASTORA_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    EXPECT_TRUE(window.CapturePicture().SavePng(folder + '/' + name + ".png"));
}
