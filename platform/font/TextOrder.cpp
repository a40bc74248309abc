#include "platform/font/TextOrder.h"

#include <fribidi.h>
#include <vector>

namespace {

constexpr char16_t kRightToLeftEmbedding = u'\u202B';

QString ReorderLine(QStringView line, bool rightToLeft) {
    QList<FriBidiChar> text = line.toUcs4();
    const auto length = static_cast<FriBidiStrIndex>(text.size());
    std::vector<FriBidiCharType> types(length);
    std::vector<FriBidiBracketType> brackets(length);
    std::vector<FriBidiLevel> levels(length);
    fribidi_get_bidi_types(text.data(), length, types.data());
    fribidi_get_bracket_types(text.data(), length, types.data(), brackets.data());

    FriBidiParType direction = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()))
        return line.toString();
    fribidi_shape_mirroring(levels.data(), length, text.data());
    // Marks stay behind their letter, where the shaper expects them.
    if (!fribidi_reorder_line(FRIBIDI_FLAG_REORDER_NSM, types.data(), length, 0, direction, levels.data(), text.data(),
                              nullptr))
        return line.toString();

    // Appended one by one: a bulk conversion would swallow a leading U+FEFF as a byte-order mark.
    QString reordered;
    reordered.reserve(line.size());
    for (const FriBidiChar character : text)
        reordered += QStringView(QChar::fromUcs4(character));
    return reordered;
}

} // namespace

bool ReadsRightToLeft(QStringView text, bool rightToLeft) {
    return rightToLeft || text.startsWith(kRightToLeftEmbedding);
}

QString ReorderLineForDisplay(QStringView line, bool rightToLeft, bool first) {
    QString reordered;
    qsizetype start = 0;
    for (; first && start < line.size() && line[start] == kRightToLeftEmbedding; ++start)
        reordered += line[start];
    if (start < line.size())
        reordered += ReorderLine(line.sliced(start), rightToLeft);
    return reordered;
}

QString ReorderForDisplay(QStringView text, bool rightToLeft) {
    rightToLeft = ReadsRightToLeft(text, rightToLeft);
    QString reordered;
    qsizetype start = 0;
    for (qsizetype end = 0; end <= text.size(); ++end) {
        const bool last = end == text.size();
        if (!last && text[end] != u'\r' && text[end] != u'\n')
            continue;
        reordered += ReorderLineForDisplay(text.sliced(start, end - start), rightToLeft, start == 0);
        if (!last)
            reordered += text[end];
        start = end + 1;
    }
    return reordered;
}
