#pragma once

#include "common/kit/XTrimSegList.h"

#include <QString>
#include <optional>
#include <span>

// What passes between Castora and Snipora; see docs/trimmer.md.

// Snipora's argument is this prefix and the name of the shared block.
inline constexpr QLatin1String kTrimBlockArgument("mem:");
// Posted to the caller when the block holds the reply: the trimmer's process id, and the reply's size in bytes.
inline constexpr char kTrimReturnMessage[] = "QZPTrimReturn";

// A request or a reply. Times are in 100 ns units.
struct TrimHandOff {
    uint32_t caller = 0; // the public id of the window that waits for the reply; requests only
    QString idText;      // the clip item's id in hexadecimal; a reply repeats it as it came
    QString path;
    int selectedIndex = 0; // requests only
    CXTrimSegList segments;

    // Nothing unless the text is such a document.
    static std::optional<TrimHandOff> Parse(const QString& text);
    // Nothing, too, when the text does not end inside the block.
    static std::optional<TrimHandOff> Read(std::span<const uint8_t> block);

    uint32_t GetId() const;
    QString GetXml() const;
    // The bytes written, the terminator included; 0, with the block untouched, when the text does not fit.
    [[nodiscard]] size_t Write(std::span<uint8_t> block) const;
};
