#pragma once

#include "playout/view/ListColumns.h"

class CClipItem;
struct ClipVideoInfo;

// What the columns that only clips fill say of one; empty for any other column.
QString GetClipCellText(const CClipItem& clip, ListColumn column);

// "SD PAL 4:3", "HD1080 25" ...; empty for a format that is no broadcast standard.
QString GetKnownFormatName(const ClipVideoInfo& video);
