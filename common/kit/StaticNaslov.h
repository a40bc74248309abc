#pragma once

#include "common/kit/Theme.h"
#include "platform/window/Static.h"

// The heading of a panel or page: one line on a bar of the theme's heading colours, aligned by its StaticStyle.
class CMStaticNaslov : public CStatic {
public:
    QString GetClassName() const override { return "CMStaticNaslov"; }

protected:
    void OnPaint(CDC& dc) override;

private:
    ColorRef m_backColor = g_Theme.ThemeHeadingBack;
    ColorRef m_textColor = g_Theme.ThemeHeadingText;
};

// The object belongs to its window; null when the creation fails.
CMStaticNaslov* CreateHeadingStatic(const QString& text, uint32_t style, int x, int y, int width, int height,
                                    CWnd* parent, int id = kIdNone);
