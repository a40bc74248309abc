#pragma once

#include "graphics/objects/KxaFile.h"

#include <QStringList>
#include <functional>

// From a numbered sequence of pictures to the animation file that CKxaFile reads (docs/page-files.md).

// The file, and those whose numbers follow its own without a gap.
QStringList ListImageSequence(const QString& firstFile);
// The file's name without its number and extension.
QString GetSequencePrefix(const QString& file);

// The picture's lower left part in the top left corner of a transparent canvas; an empty size means the picture's own.
// Empty when it cannot be loaded.
GfxPixels LoadCanvas(const QString& path, CSize size = {});

// Cuts the canvas's borders of one colour away and compresses the rest. Nothing when that fails.
std::optional<CKxaFrame> EncodeKxaFrame(const GfxPixels& canvas);

// The stored canvas is only the area that the frames' rectangles cover, and equal frames are stored once. `progress`
// gets the number of frames prepared; the file is written after the last.
[[nodiscard]] bool SaveKxaFile(const CKxaFile& animation, const QString& path,
                               const std::function<void(int)>& progress);
