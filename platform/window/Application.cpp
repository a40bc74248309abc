#include "platform/window/Application.h"

#include "platform/window/Desktop.h"
#include "platform/window/internal/InputFilter.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QIcon>
#include <QStyle>
#include <QUrl>

namespace {

std::mutex g_postLock;
QObject* g_postTarget = nullptr;
bool g_headless = false;
CWndHandle g_mainWnd;

QtMessageHandler g_qtMessages = nullptr;

// Without XDG_RUNTIME_DIR, as under sudo or in a service, Qt warns at every start and makes a folder of its own. The
// programs keep their named objects elsewhere (see RuntimeFolder.h), so the warning would only alarm the user.
void KeepQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith("QStandardPaths: XDG_RUNTIME_DIR not set"))
        return;
    if (g_qtMessages)
        g_qtMessages(type, context, text);
}

CBitmap& AppIcon() {
    static CBitmap icon;
    return icon;
}

void SetPostTarget(QObject* target) {
    const std::lock_guard lock(g_postLock);
    g_postTarget = target;
}

void ChoosePlatform() {
    if (!g_qtMessages)
        g_qtMessages = qInstallMessageHandler(KeepQtMessage);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    // Retained pictures are blitted, and stay sharp only at whole factors.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QGuiApplication::setDesktopSettingsAware(false);
}

// The stock controls look the same on every desktop, as the kit's own do.
void SetStockLook() {
    QApplication::setStyle("Fusion");
    QPalette palette(ToQColor(SysColor::ButtonFace), ToQColor(SysColor::ButtonFace));
    palette.setColor(QPalette::Base, ToQColor(SysColor::Window));
    palette.setColor(QPalette::Highlight, ToQColor(SysColor::Highlight));
    palette.setColor(QPalette::HighlightedText, ToQColor(SysColor::HighlightText));
    QApplication::setPalette(palette);
    QApplication::setFont(ToQt(CFont::Normal(12)));
}

} // namespace

struct CWindowSystem::Private {
    Private(int& argc, char** argv) : application(argc, argv) {
        g_headless = QGuiApplication::platformName() == "offscreen";
        filter.emplace();
    }

    QApplication application;
    std::optional<CInputFilter> filter;
};

CWindowSystem::CWindowSystem(int& argc, char** argv) {
    ChoosePlatform();
    m_private = std::make_unique<Private>(argc, argv);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    SetStockLook();
    SetPostTarget(&*m_private->filter);
}

CWindowSystem::~CWindowSystem() {
    // Whatever is still queued is dropped before the windows that it may refer to.
    SetPostTarget(nullptr);
    m_private->filter.reset();
    WindowState::DestroyAll();
}

void PostToWindowThread(std::function<void()> action) {
    const std::lock_guard lock(g_postLock);
    if (!g_postTarget)
        return;
    auto run = [action = std::move(action)] {
        // Waits for the poster to let go, so that the action is always destroyed on the window thread.
        std::unique_lock(g_postLock).unlock();
        action();
    };
    QMetaObject::invokeMethod(g_postTarget, std::move(run), Qt::QueuedConnection);
}

bool IsHeadless() {
    return g_headless;
}

void SetAppTitle(const QString& title) {
    QCoreApplication::setApplicationName(title);
}

QString GetAppTitle() {
    return QCoreApplication::applicationName();
}

void SetAppIcon(const CBitmap& icon) {
    AppIcon() = icon;
    QGuiApplication::setWindowIcon(QPixmap::fromImage(icon.GetNative().image));
}

CBitmap GetAppIcon() {
    return AppIcon();
}

void SetMainWnd(CWnd* window) {
    g_mainWnd = window;
}

CWnd* GetMainWnd() {
    return g_mainWnd.Get();
}

void RunMessageLoop(const std::function<bool()>& keepRunning) {
    if (!keepRunning())
        return;
    QEventLoop loop;
    bool ended = false;
    const auto check = [&] {
        if (!ended && !keepRunning()) {
            ended = true;
            loop.quit();
        }
    };
    const auto* dispatcher = QAbstractEventDispatcher::instance();
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &loop, check);
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, &loop, check);
    loop.exec();
}

void PumpMessages() {
    QCoreApplication::processEvents();
}

void MessageBeep() {
    QApplication::beep();
}

bool OpenWithDesktop(const QString& address) {
    return QDesktopServices::openUrl(QFileInfo::exists(address) ? QUrl::fromLocalFile(address) : QUrl(address));
}
