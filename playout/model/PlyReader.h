#pragma once

#include "playout/model/PlayItem.h"

// The items of an older text playlist. Its clips are taken on trust: no file is looked at.
ItemList ParsePlyText(const QString& text);
