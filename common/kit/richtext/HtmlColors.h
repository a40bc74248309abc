#pragma once

#include "platform/system/ColorRef.h"

#include <QString>
#include <optional>

// A CSS colour keyword or the name of a stock colour, in lower case.
std::optional<ColorRef> FindHtmlColor(const QString& name);
