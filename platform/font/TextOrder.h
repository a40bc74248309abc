#pragma once

#include <QString>

// The text in display order, from left to right, by the Unicode bidirectional algorithm, with brackets mirrored
// where they run from right to left. The length and the places of the line ends stay. Lines read from right to left
// when asked, or when the text starts with U+202B, which then stays in front. Any thread may call.
QString ReorderForDisplay(QStringView text, bool rightToLeft = false);
