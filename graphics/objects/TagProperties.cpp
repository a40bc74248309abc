#include "graphics/objects/TagProperties.h"

#include "common/foundation/NumberText.h"
#include "graphics/objects/GfxObject.h"

namespace {

using enum GfxTagProperty;

constexpr struct {
    QStringView key;
    GfxTagProperty property;
} kKeys[] = {{u"Width", Width}, {u"Height", Height}, {u"ScaleX", ScaleX}, {u"ScaleY", ScaleY}, {u"FImage", FaceImage}};

void SetFaceImage(CGfxObject& object, const QString& file) {
    CGfxFill fill = object.GetFaceFill();
    fill.SetImageFile(file, true);
    if (fill.mode == GfxFillMode::Color)
        fill.mode = GfxFillMode::Pattern;
    object.SetFaceFill(fill);
}

void ApplyProperty(CGfxObject& object, GfxTagProperty property, const QString& value) {
    const GfxRectF rect = object.GetRect();
    const GfxPointF bottomLeft{rect.x, rect.y + rect.height};
    const double number = WcsToDoubleC(value);
    switch (property) {
    case Width:
        return object.SetRect({rect.x, rect.y, LimitExtent(number), rect.height});
    case Height:
        return object.SetRect({rect.x, rect.y, rect.width, LimitExtent(number)});
    case ScaleX:
        return object.ScaleAround(number, 1, bottomLeft);
    case ScaleY:
        return object.ScaleAround(1, number, bottomLeft);
    case FaceImage:
        return SetFaceImage(object, value);
    case End:
        return;
    }
}

} // namespace

GfxTagProperty ParseTagProperty(QString& value, qsizetype& position, const QString& properties) {
    for (qsizetype end = 0; (end = properties.indexOf(u';', position)) >= 0;) {
        const QStringView pair = QStringView(properties).sliced(position, end - position);
        position = end + 1;
        const qsizetype equals = pair.indexOf(u'=');
        for (const auto& [key, property] : kKeys) {
            if (equals >= 0 && pair.first(equals).trimmed() == key) {
                value = pair.sliced(equals + 1).toString();
                return property;
            }
        }
    }
    return End;
}

void ApplyProperties(CGfxObject& object, const QString& properties) {
    QString value;
    qsizetype position = 0;
    for (GfxTagProperty property{}; (property = ParseTagProperty(value, position, properties)) != End;)
        ApplyProperty(object, property, value);
}
