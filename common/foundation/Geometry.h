#pragma once

// It lies a layer lower because windows need it too.
#include "platform/system/Geometry.h"
