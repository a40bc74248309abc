#pragma once

#include "platform/window/Clipboard.h"
#include "platform/window/DrawingTools.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPolygon>
#include <QRegion>

// Between the layer's values and the toolkit's. Nothing in this folder is for use outside platform/window.

class QMimeData;

struct CBitmap::Native {
    QImage image; // RGB32 or ARGB32_Premultiplied
};

struct CRgn::Native {
    QRegion region;
};

inline QPoint ToQt(CPoint point) {
    return {point.x, point.y};
}
inline QRect ToQt(const CRect& rect) {
    return {rect.left, rect.top, std::max(rect.Width(), 0), std::max(rect.Height(), 0)};
}
inline QColor ToQColor(ColorRef color) {
    return {RedOf(color), GreenOf(color), BlueOf(color)};
}
inline CPoint FromQt(QPoint point) {
    return {point.x(), point.y()};
}
inline CRect FromQt(const QRect& rect) {
    return CRect::FromSize(rect.x(), rect.y(), rect.width(), rect.height());
}
inline CRgn FromQt(const QRegion& region) {
    return CRgn(CRgn::Native{region});
}

const QFont& ToQt(const CFont& font);
QPolygon ToQPolygon(std::span<const CPoint> points);
CBitmap FromQt(const QImage& image);

// The caller owns the result.
QMimeData* ToMimeData(const CDataObject& data);
CDataObject FromMimeData(const QMimeData* mime);

// MouseKey and Modifier bits.
uint32_t ToMouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
uint32_t ToModifiers(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers ToQtModifiers(uint32_t modifiers);
