#include "media/core/UyvyLines.h"
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <span>
#include <vector>

namespace {

constexpr uint8_t kUntouched = 0x5A;

// Words at random: half of them 10-bit levels, the others any 16-bit word, with the edges of the rounding and of the
// sums (1023, 3 x 21845 = 65535, 65535) among them.
std::vector<uint16_t> AnyWords(int count, uint32_t seed) {
    constexpr uint16_t kEdges[] = {0, 1, 2, 1021, 1022, 1023, 1024, 1025, 4095, 21845, 21846, 65534, 65535};
    std::vector<uint16_t> words(count);
    for (uint16_t& word : words) {
        seed = seed * 1664525 + 1013904223;
        const uint32_t pick = seed >> 16;
        word = pick % 8 == 0 ? kEdges[(pick >> 3) % std::size(kEdges)]
                             : static_cast<uint16_t>(pick % 2 ? pick >> 1 & 0x3FF : pick * 40503u);
    }
    return words;
}

uint8_t Narrowed(uint16_t level) {
    return static_cast<uint8_t>(std::min((level + 2) / 4, 255));
}

std::vector<uint8_t> AnyBytes(int count, uint32_t seed) {
    std::vector<uint8_t> bytes(count);
    for (uint8_t& byte : bytes) {
        seed = seed * 1664525 + 1013904223;
        byte = static_cast<uint8_t>(seed >> 24);
    }
    return bytes;
}

uint8_t Mixed(uint16_t nearer, uint16_t farther) {
    return static_cast<uint8_t>(std::min((3 * nearer + farther + 8) / 16, 255));
}

} // namespace

// Each line is as long as its pairs, so that a loop reading beyond it reads another line's words (or, under the
// address sanitizer, fails); what follows the destination's pairs must stay as it was.
// Both ways of writing, and the destination both on and off a vector's boundary.
TEST(UyvyLines, Packs8BitPlanesInEveryVectorSetWritingOnlyTheLinesPairs) {
    alignas(32) static uint8_t destination[4 * 961 + 64];
    for (const VectorSet set : {VectorSet::Portable, VectorSet::Ssse3, VectorSet::Avx2}) {
        if (!CanRun(set))
            continue;
        for (const LineWrites writes : {LineWrites::Cached, LineWrites::Streamed}) {
            for (const int offset : {0, 4}) {
                // Shorter than a step of either set, a step and a little more or less, and odd lines of full HD.
                for (const int pairs : {1, 7, 15, 16, 17, 31, 32, 33, 47, 959, 960, 961}) {
                    std::vector<uint8_t> planes[3];
                    for (int plane = 0; plane < 3; ++plane) {
                        const std::vector<uint16_t> words = AnyWords(plane ? pairs : 2 * pairs, pairs + plane);
                        planes[plane].assign(words.begin(), words.end());
                    }
                    const std::span<uint8_t> line(destination + offset, 4 * pairs + 32);
                    std::ranges::fill(line, kUntouched);
                    PackUyvy(line.data(), planes[0].data(), planes[1].data(), planes[2].data(), pairs, set, writes);
                    FinishStreamedLines();
                    std::vector<uint8_t> expected(line.size(), kUntouched);
                    for (int pair = 0; pair < pairs; ++pair) {
                        const uint8_t made[] = {planes[1][pair], planes[0][2 * pair], planes[2][pair],
                                                planes[0][2 * pair + 1]};
                        std::ranges::copy(made, expected.begin() + 4 * pair);
                    }
                    EXPECT_TRUE(std::ranges::equal(line, expected))
                        << "set " << int(set) << ", writes " << int(writes) << ", offset " << offset << ", " << pairs
                        << " pairs";
                }
            }
        }
    }
}

TEST(UyvyLines, PacksWideLevelsRoundedTo8BitsInEveryVectorSetWritingOnlyTheLinesPairs) {
    for (const auto& [set, writes] : {std::pair(VectorSet::Portable, LineWrites::Cached),
                                      std::pair(VectorSet::Ssse3, LineWrites::Cached),
                                      std::pair(VectorSet::Ssse3, LineWrites::Streamed),
                                      std::pair(VectorSet::Avx2, LineWrites::Cached),
                                      std::pair(VectorSet::Avx2, LineWrites::Streamed)}) {
        if (!CanRun(set))
            continue;
        // Shorter than a step of either set, a step and a little more or less, and odd lines of full HD.
        for (const int pairs : {1, 7, 8, 9, 15, 16, 17, 31, 33, 959, 960, 961}) {
            const std::vector<uint16_t> luma = AnyWords(2 * pairs, pairs);
            const std::vector<uint16_t> lines[] = {AnyWords(pairs, 1), AnyWords(pairs, 2), AnyWords(pairs, 3),
                                                   AnyWords(pairs, 4)};
            std::vector<uint8_t> plain(4 * pairs + 64, kUntouched);
            std::vector<uint8_t> mixed = plain;
            PackUyvyFromWide(plain.data(), luma.data(), lines[0].data(), lines[1].data(), pairs, set, writes);
            PackUyvyFromWideMixed(mixed.data(), luma.data(), {lines[0].data(), lines[2].data()},
                                  {lines[1].data(), lines[3].data()}, pairs, set, writes);
            FinishStreamedLines();
            std::vector<uint8_t> expectedPlain(plain.size(), kUntouched);
            std::vector<uint8_t> expectedMixed(plain.size(), kUntouched);
            for (int pair = 0; pair < pairs; ++pair) {
                const uint8_t lumas[] = {Narrowed(luma[2 * pair]), Narrowed(luma[2 * pair + 1])};
                const uint8_t plainPair[] = {Narrowed(lines[0][pair]), lumas[0], Narrowed(lines[1][pair]), lumas[1]};
                const uint8_t mixedPair[] = {Mixed(lines[0][pair], lines[2][pair]), lumas[0],
                                             Mixed(lines[1][pair], lines[3][pair]), lumas[1]};
                std::ranges::copy(plainPair, expectedPlain.begin() + 4 * pair);
                std::ranges::copy(mixedPair, expectedMixed.begin() + 4 * pair);
            }
            EXPECT_TRUE(plain == expectedPlain) << "set " << int(set) << int(writes) << ", " << pairs << " pairs";
            EXPECT_TRUE(mixed == expectedMixed) << "set " << int(set) << int(writes) << ", " << pairs << " pairs, mixed";
        }
    }
}

TEST(UyvyLines, MixesEachChromaSampleFromTwoLinesAsItPacksInEveryVectorSet) {
    for (const VectorSet set : {VectorSet::Portable, VectorSet::Ssse3, VectorSet::Avx2}) {
        if (!CanRun(set))
            continue;
        for (const int pairs : {1, 15, 16, 17, 31, 33, 959, 960, 961}) {
            const std::vector<uint8_t> luma = AnyBytes(2 * pairs, pairs);
            // Among random levels, the sum's top (3 x 255 + 255 + 2, beyond a byte) and its bottom.
            std::vector<uint8_t> lines[] = {AnyBytes(pairs, 1), AnyBytes(pairs, 2), AnyBytes(pairs, 3),
                                            AnyBytes(pairs, 4)};
            lines[0][pairs / 2] = lines[2][pairs / 2] = 255;
            lines[1][pairs / 2] = lines[3][pairs / 2] = 0;
            std::vector<uint8_t> expected(4 * pairs + 64, kUntouched);
            for (int pair = 0; pair < pairs; ++pair) {
                const auto mixed = [&](int nearer, int farther) {
                    return static_cast<uint8_t>((3 * lines[nearer][pair] + lines[farther][pair] + 2) / 4);
                };
                const uint8_t expectedPair[] = {mixed(0, 2), luma[2 * pair], mixed(1, 3), luma[2 * pair + 1]};
                std::ranges::copy(expectedPair, expected.begin() + 4 * pair);
            }
            for (const LineWrites writes : {LineWrites::Cached, LineWrites::Streamed}) {
                std::vector<uint8_t> packed(expected.size(), kUntouched);
                PackUyvyMixed(packed.data(), luma.data(), {lines[0].data(), lines[2].data()},
                              {lines[1].data(), lines[3].data()}, pairs, set, writes);
                FinishStreamedLines();
                EXPECT_TRUE(packed == expected)
                    << "set " << int(set) << ", " << pairs << " pairs, streamed " << (writes == LineWrites::Streamed);
            }
        }
    }
}
