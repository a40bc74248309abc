#include "platform/window/DrawingTools.h"

#include "platform/window/internal/Native.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <map>
#include <tuple>

namespace {

// The layouts are tight, and the desktop's own substitute for these faces is much wider.
QString MapFace(const QString& face) {
    static const QStringList kDialogFaces = {"",
                                             "Tahoma",
                                             "Small Fonts",
                                             "MS Sans Serif",
                                             "Microsoft Sans Serif",
                                             "Arial",
                                             "MS Shell Dlg",
                                             "MS Shell Dlg 2",
                                             "Segoe UI",
                                             "System",
                                             "Trebuchet MS"};
    return kDialogFaces.contains(face, Qt::CaseInsensitive) ? QStringLiteral("Liberation Sans") : face;
}

QFont MakeFont(const CFont& font) {
    QFont result(MapFace(font.face));
    result.setPixelSize(std::clamp(std::abs(font.height), 1, 2000));
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    result.setStrikeOut(font.strikeOut);
    result.setKerning(false);
    result.setHintingPreference(QFont::PreferVerticalHinting);
    result.setStyleStrategy(QFont::NoSubpixelAntialias);
    return result;
}

using FontKey = std::tuple<QString, int, bool, bool, bool, bool>;

FontKey KeyOf(const CFont& font) {
    return {font.face, font.height, font.bold, font.italic, font.underline, font.strikeOut};
}

// Of the measures that a thread remembers, of each kind. No font is added or taken away while the program runs, so
// what the toolkit gives for a font and a text stays the same.
constexpr size_t kMostRemembered = 1024;

} // namespace

const QFont& ToQt(const CFont& font) {
    // Never deleted: fonts cannot be released once the window system is gone.
    static auto* cache = new std::map<FontKey, QFont>;
    const FontKey key = KeyOf(font);
    const auto found = cache->find(key);
    return found != cache->end() ? found->second : cache->emplace(key, MakeFont(font)).first->second;
}

QPolygon ToQPolygon(std::span<const CPoint> points) {
    QPolygon polygon;
    for (const CPoint point : points)
        polygon.append(ToQt(point));
    return polygon;
}

FontMetrics GetFontMetrics(const CFont& font) {
    thread_local std::map<FontKey, FontMetrics> measured;
    const FontKey key = KeyOf(font);
    if (const auto found = measured.find(key); found != measured.end())
        return found->second;
    const QFontMetricsF metrics(ToQt(font));
    const int ascent = int(std::ceil(metrics.ascent()));
    const int descent = int(std::ceil(metrics.descent()));
    if (measured.size() >= kMostRemembered)
        measured.clear();
    return measured.emplace(key, FontMetrics{ascent + descent, ascent, descent}).first->second;
}

CSize MeasureText(const CFont& font, const QString& text) {
    // The displays measure the same few short texts at each tick of their timers, which the toolkit shapes anew each
    // time; a long text is measured as it comes, so that what is remembered stays small.
    constexpr qsizetype kLongestRemembered = 128;
    thread_local std::map<std::pair<FontKey, QString>, CSize> measured;
    const auto measure = [&] {
        return CSize{int(std::ceil(QFontMetricsF(ToQt(font)).horizontalAdvance(text))), GetFontMetrics(font).height};
    };
    if (text.size() > kLongestRemembered)
        return measure();
    std::pair key{KeyOf(font), text};
    if (const auto found = measured.find(key); found != measured.end())
        return found->second;
    if (measured.size() >= kMostRemembered)
        measured.clear();
    return measured.emplace(std::move(key), measure()).first->second;
}

QStringList GetFontFamilies() {
    QStringList families = QFontDatabase::families();
    const QStringList aliases = {"Serif", "Sans Serif", "Monospace"};
    families.removeIf(
        [&](const QString& family) { return aliases.contains(family) || !QFontDatabase::isScalable(family); });
    // The toolkit lists a family once for each foundry, as "Name [foundry]", which no document could use.
    for (QString& family : families)
        family = family.section(" [", 0, 0);
    families.removeDuplicates();
    return families;
}

CRgn::CRgn(const CRect& rect) : CRgn(Native{ToQt(rect)}) {}

CRgn::CRgn(const Native& native) : m_native(std::make_shared<Native>(native)) {}

const CRgn::Native& CRgn::GetNative() const {
    static const Native kEmpty;
    return m_native ? *m_native : kEmpty;
}

CRgn CRgn::RoundRect(const CRect& rect, CSize cornerEllipse) {
    const int width = std::min(cornerEllipse.cx, rect.Width());
    const int height = std::min(cornerEllipse.cy, rect.Height());
    if (width < 2 || height < 2)
        return CRgn(rect);
    QRegion region = QRegion(ToQt(rect.Deflated(width / 2, 0))) + ToQt(rect.Deflated(0, height / 2));
    for (const int x : {rect.left, rect.right - width}) {
        for (const int y : {rect.top, rect.bottom - height})
            region += QRegion(x, y, width, height, QRegion::Ellipse);
    }
    return FromQt(region);
}

CRgn CRgn::Polygon(std::span<const CPoint> points) {
    return FromQt(QRegion(ToQPolygon(points)));
}

CRgn CRgn::United(const CRgn& other) const {
    return FromQt(GetNative().region + other.GetNative().region);
}

CRgn CRgn::Intersected(const CRgn& other) const {
    return FromQt(GetNative().region & other.GetNative().region);
}

CRgn CRgn::Subtracted(const CRgn& other) const {
    return FromQt(GetNative().region - other.GetNative().region);
}

CRgn CRgn::Moved(int dx, int dy) const {
    return FromQt(GetNative().region.translated(dx, dy));
}

bool CRgn::IsEmpty() const {
    return GetNative().region.isEmpty();
}

bool CRgn::Contains(CPoint point) const {
    return GetNative().region.contains(ToQt(point));
}

CRect CRgn::GetBox() const {
    return FromQt(GetNative().region.boundingRect());
}
