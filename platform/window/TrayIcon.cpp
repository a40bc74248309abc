#include "platform/window/TrayIcon.h"

#include "platform/window/internal/WindowState.h"

#include <QSystemTrayIcon>

struct CTrayIcon::Private {
    QSystemTrayIcon icon;
    std::shared_ptr<std::function<void(Event)>> handler;
};

CTrayIcon::CTrayIcon(const CBitmap& icon, const QString& tip, std::function<void(Event)> handler)
    : m_private(std::make_unique<Private>()) {
    m_private->handler = std::make_shared<std::function<void(Event)>>(std::move(handler));
    const auto report = [weak = std::weak_ptr(m_private->handler)](QSystemTrayIcon::ActivationReason reason) {
        const Event event = reason == QSystemTrayIcon::Context       ? Event::RightClick
                            : reason == QSystemTrayIcon::DoubleClick ? Event::DoubleClick
                                                                     : Event::Click;
        PostToWindowThread([weak, event] {
            if (const auto receiver = weak.lock())
                (*receiver)(event);
        });
    };
    QObject::connect(&m_private->icon, &QSystemTrayIcon::activated, report);
    m_private->icon.setIcon(QPixmap::fromImage(icon.GetNative().image));
    m_private->icon.setToolTip(tip);
    if (!IsHeadless())
        m_private->icon.show();
}

CTrayIcon::~CTrayIcon() = default;

bool CTrayIcon::IsAvailable() {
    return !IsHeadless() && QSystemTrayIcon::isSystemTrayAvailable();
}
