#pragma once

#include "designer/grid/MaGrid.h"

// Write what a grid shows as a spreadsheet: its titles, then its first 65535 rows. False when the file could not be
// written whole. The XML form leaves hidden columns out.
bool ExportXml(CMaGrid& grid, const QString& path);
bool ExportXls(CMaGrid& grid, const QString& path);

// Asks for the form and the file, then exports.
void ShowGridExportMenu(CMaGrid& grid, CPoint screenPoint);
