#include "playout/model/PlyReader.h"

#include "common/foundation/NumberText.h"
#include "common/foundation/TimeText.h"
#include "playout/model/ClipItem.h"
#include "playout/model/EventItems.h"

#include <QRegularExpression>

namespace {

ItemPtr ParseNote(const QString& line) {
    static const QRegularExpression kNote("^ *# *EVENT +NOTE(?: ([^;]*)|$)", QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = kNote.match(line);
    if (!match.hasMatch())
        return nullptr;
    auto note = std::make_unique<CNoteItem>();
    note->SetName(match.captured(1));
    return note;
}

int64_t ParseSeconds(const QString& text) {
    return std::clamp(SecondsToMs(WcsToDoubleC(text)), -kMaxItemTime, kMaxItemTime);
}

// path; trim in; duration; unused; name
ItemPtr ParseClip(const QString& line) {
    static const QRegularExpression kClip(
        R"re(^ *+(?|"([^"]+)"|([^"#;][^;]*+))[ ;]*+([^;]*);([^;]*);[^;]*; *([^;]*))re");
    const QRegularExpressionMatch match = kClip.match(line);
    if (!match.hasMatch())
        return nullptr;
    auto clip = std::make_unique<CClipItem>();
    clip->SetProperty("File", match.captured(1));
    clip->SetPropertyInt("TrimIn", ParseSeconds(match.captured(2)));
    clip->SetMedia({.duration = ParseSeconds(match.captured(3))});
    clip->SetName(match.captured(4));
    return clip;
}

} // namespace

ItemList ParsePlyText(const QString& text) {
    ItemList items;
    for (const QString& line : QString(text).replace('\r', '\n').split('\n', Qt::SkipEmptyParts)) {
        if (ItemPtr note = ParseNote(line))
            items.push_back(std::move(note));
        else if (ItemPtr clip = ParseClip(line))
            items.push_back(std::move(clip));
    }
    return items;
}
