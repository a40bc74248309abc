#pragma once

#include <QString>

class CGfxObject;

// A property text, such as "Width=120;FImage=a.png;", changes tagged objects when a page goes on air.
enum class GfxTagProperty { End = 0, Width = 1, Height = 2, ScaleX = 3, ScaleY = 4, FaceImage = 256 };

// Reads the next known "key=value;" from `position` and moves past it. A pair without its ';' does not count.
GfxTagProperty ParseTagProperty(QString& value, qsizetype& position, const QString& properties);

void ApplyProperties(CGfxObject& object, const QString& properties);
