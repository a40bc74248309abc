#pragma once

#include <QString>

// The version of the suite, "major.minor.patch"; its programs are released together.
QString GetProductVersion();
