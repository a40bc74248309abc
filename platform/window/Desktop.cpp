#include "platform/window/Desktop.h"

#include "platform/window/internal/InputRouter.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>

namespace {

// The owner of a stock dialog, which must be held while that runs: its widget would take the dialog with it.
WindowState::Ptr PrepareStockDialog(CWnd* owner) {
    YieldMouse();
    const WindowState::Ptr state = WindowState::Of(owner ? owner : CWnd::GetActiveWindow());
    return state ? state->GetTop().shared_from_this() : nullptr;
}

} // namespace

CRect GetDesktopRect() {
    return FromQt(QGuiApplication::primaryScreen()->geometry());
}

CRect GetWorkArea() {
    return FromQt(QGuiApplication::primaryScreen()->availableGeometry());
}

CRect GetVirtualScreenRect() {
    return FromQt(QGuiApplication::primaryScreen()->virtualGeometry());
}

CRect GetScreenRectAt(CPoint point) {
    const QScreen* screen = QGuiApplication::screenAt(ToQt(point));
    return screen ? FromQt(screen->geometry()) : GetDesktopRect();
}

CBitmap CaptureScreen(const CRect& screenRect) {
    QScreen* const screen = QGuiApplication::screenAt(ToQt(screenRect.CenterPoint()));
    if (!screen || IsHeadless() || screenRect.IsEmpty())
        return {};
    const QRect wanted = ToQt(screenRect).translated(-screen->geometry().topLeft());
    // The display refuses a rectangle that reaches beyond the screen.
    const QRect shown = wanted & QRect(QPoint(), screen->size());
    const QImage image = screen->grabWindow(0, shown.x(), shown.y(), shown.width(), shown.height()).toImage();
    return FromQt(image.scaled(shown.size()).copy(wanted.translated(-shown.topLeft())));
}

std::optional<QString> ChooseFolder(CWnd* owner, const QString& title, const QString& start) {
    const WindowState::Ptr held = PrepareStockDialog(owner);
    const QString folder =
        QFileDialog::getExistingDirectory(held ? held->surface.get() : nullptr, title, start,
                                          QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    return folder.isEmpty() ? std::nullopt : std::optional(folder);
}

std::optional<ColorRef> ChooseColor(CWnd* owner, ColorRef start) {
    const WindowState::Ptr held = PrepareStockDialog(owner);
    const QColor color = QColorDialog::getColor(ToQColor(start), held ? held->surface.get() : nullptr, "Color",
                                                QColorDialog::DontUseNativeDialog);
    return color.isValid() ? std::optional(ArgbToColorRef(color.rgb())) : std::nullopt;
}
