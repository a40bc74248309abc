#pragma once

#include "common/foundation/XmlNode.h"

// The model's files leave out attributes that are 0 or empty.

inline void WriteUnlessEmpty(CXmlNode& element, const QString& name, const QString& value) {
    if (!value.isEmpty())
        element.SetAttribute(name, value);
}

inline void WriteUnlessZero(CXmlNode& element, const QString& name, int64_t value) {
    if (value != 0)
        element.SetAttributeInt64(name, value);
}
