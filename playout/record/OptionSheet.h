#pragma once

#include "common/kit/PropertyDlg.h"

// Runs a sheet whose groups hold rows of FFmpeg options over a list of such options. `presets` are those that count
// where the list is silent ("name=value:name=value"). After OK the list holds the rows that differ from what counts
// without it; its other pairs stay. Where two groups have a row of one name, the later one's is meant.
bool EditOptions(CMPropertyDlg& sheet, CWnd* parent, const QString& presets, CNameValueList& options);
