#pragma once

#include "common/dialogs/SystemInventory.h"

// The report as RTF in plain ASCII. Its outer group is left open, so that more lines can follow.
QString FormatSystemInfoRtf(const SystemInventory& inventory);

// The plain text of one section; "N/A" when that part is missing.
QString FormatOsText(const SystemInventory& inventory);
QString FormatCpuText(const SystemInventory& inventory);
QString FormatRamText(const SystemInventory& inventory);
// In MB.
uint64_t SumRamSlots(const SystemInventory& inventory);
