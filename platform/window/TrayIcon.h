#pragma once

#include "platform/window/Bitmap.h"

#include <functional>

// An icon in the desktop's notification area, shown while the object lives.
class CTrayIcon {
public:
    enum class Event { Click, DoubleClick, RightClick };

    // The handler runs from the message loop and may delete the icon.
    CTrayIcon(const CBitmap& icon, const QString& tip, std::function<void(Event)> handler);
    ~CTrayIcon();

    // False on a desktop without such an area, where the program must offer its commands another way.
    static bool IsAvailable();

private:
    struct Private;
    std::unique_ptr<Private> m_private;
};
