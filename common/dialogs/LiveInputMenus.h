#pragma once

#include "common/kit/PopupMenu.h"
#include "media/input/XLiveInput.h"

// What Castora and Pixmere share in setting up their live inputs. Slots count from 0.

// The slot's section of the settings file, "Input_01" for the first.
QString GetLiveInputSection(int slot);
// Opens every slot of g_LiveInputs as g_Settings describes it.
void OpenStoredLiveInputs();

// The name of the input's standard, also for one that takes whatever is sent.
QString GetInputStandardText(const CXLiveInput& input);

// Both wait for the operator, and give nothing when the menu is dismissed. "None" is an entry of type None.
std::optional<CXInputDeviceEntry> ChooseInputDevice(CPoint screenPoint);
// With `offerDetected`, a first entry "Detected: " offers the standard that the input measures, when that is another.
std::optional<int> ChooseInputStandard(const CXLiveInput& input, CPoint screenPoint, bool offerDetected = false);
