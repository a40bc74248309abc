#pragma once

#include <QString>

// The text in display order, from left to right, by the Unicode bidirectional algorithm, with brackets mirrored
// where they run from right to left. The length and the places of the line ends stay. Lines read from right to left
// when asked, or when the text starts with U+202B, which then stays in front. Any thread may call.
QString ReorderForDisplay(QStringView text, bool rightToLeft = false);

// Whether ReorderForDisplay reads the text's lines from right to left.
bool ReadsRightToLeft(QStringView text, bool rightToLeft);
// One line of a text, without its line end, as ReorderForDisplay puts it, for a reader that takes a text line by line.
// `rightToLeft` is what ReadsRightToLeft says of the whole text; `first` tells the text's first line, whose leading
// U+202B stay in front.
QString ReorderLineForDisplay(QStringView line, bool rightToLeft, bool first);
