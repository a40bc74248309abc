#pragma once

#include "media/core/VectorSet.h"

#include <cstdint>

// How a line is written: through the caches, for a frame that is read soon after, or past them, straight to memory,
// for a frame that waits while more than the caches hold passes through them, so that its cache lines are not read from
// memory first only to be overwritten. Lines written past the caches are ordered with other stores only by
// FinishStreamedLines, which the thread that wrote them calls before another may read them.
enum class LineWrites { Cached, Streamed };

void FinishStreamedLines();

// Interleaves a line of 8-bit planes into UYVY: `pairs` pairs of pixels, each from two luma samples and one of blue
// and red. The vector sets give the same bytes as the portable loop, and write past the caches where asked; the
// portable loop always writes through them.
void PackUyvy(uint8_t* destination, const uint8_t* luma, const uint8_t* blue, const uint8_t* red, int pairs,
              VectorSet vectors = BestVectorSet(), LineWrites writes = LineWrites::Cached);

// Two lines of one 8-bit chroma plane that an output line takes 3/4 and 1/4 of.
struct ChromaLines {
    const uint8_t* nearer;
    const uint8_t* farther;
};

// The same, each chroma sample mixed from two lines and rounded once: (3 x nearer + farther + 2) / 4.
void PackUyvyMixed(uint8_t* destination, const uint8_t* luma, ChromaLines blue, ChromaLines red, int pairs,
                   VectorSet vectors = BestVectorSet(), LineWrites writes = LineWrites::Cached);

// Writes `pairs` pairs of limited-range black, as `writes` says: past the caches with AVX2 alone.
void FillUyvyBlack(uint8_t* destination, int pairs, VectorSet vectors = BestVectorSet(),
                   LineWrites writes = LineWrites::Cached);

// Copies a line of `pairs` UYVY pairs made aside, such as one whose matrix was changed where the cache held it, written
// as `writes` says: past the caches with AVX2 alone, like PackUyvy.
void CopyUyvy(uint8_t* destination, const uint8_t* line, int pairs, VectorSet vectors = BestVectorSet(),
              LineWrites writes = LineWrites::Cached);

// Two lines of one 10-bit chroma plane that an output line takes 3/4 and 1/4 of.
struct WideChromaLines {
    const uint16_t* nearer;
    const uint16_t* farther;
};

// The lines of 10-bit planes that the line made after this one reads first: its luma, and the chroma lines that it
// reads where this one does not. A wide pack fetches them into the caches as it goes, where the processor's own
// prefetch, which starts again at each line, would find them late. Null where there is none. (8-bit lines, half as
// long, gain nothing from it.)
struct WideLinesAhead {
    const uint16_t* luma = nullptr;
    const uint16_t* blue = nullptr;
    const uint16_t* red = nullptr;
};

// The same from 10-bit levels in 16-bit words, each rounded to 8 bits; a level beyond 10 bits comes out as 255.
void PackUyvyFromWide(uint8_t* destination, const uint16_t* luma, const uint16_t* blue, const uint16_t* red,
                      int pairs, VectorSet vectors = BestVectorSet(), LineWrites writes = LineWrites::Cached,
                      WideLinesAhead ahead = {});

// The same again, each chroma sample mixed from two lines and rounded once to 8 bits; a sum beyond the highest 10-bit
// levels comes out as 255.
void PackUyvyFromWideMixed(uint8_t* destination, const uint16_t* luma, WideChromaLines blue, WideChromaLines red,
                           int pairs, VectorSet vectors = BestVectorSet(), LineWrites writes = LineWrites::Cached,
                           WideLinesAhead ahead = {});
