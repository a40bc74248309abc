#include "designer/rss/RssOutputWriter.h"

#include "common/foundation/Format.h"
#include "common/foundation/Text.h"
#include "common/foundation/XmlNode.h"
#include "platform/system/File.h"
#include "platform/system/Path.h"

#include <set>

namespace {

constexpr QChar kLeftToRightMark{0x200E};
// What the file system allows, less the ending of the temporary file that is written first.
constexpr qsizetype kMaxNameBytes = 255 - 7;
constexpr qsizetype kTextEndingBytes = sizeof(".txt") - 1;
constexpr qsizetype kItemEndingBytes = sizeof("-2011-05-17 08.30.00-0123456789ABCDEF.txt") - 1;

// The start of a file's name, safe whatever the title holds, and short enough for an ending of that size.
QString MakeStem(const QString& title, qsizetype endingBytes) {
    QString stem = SanitizeFileName(title.left(kMaxNameBytes) + kLeftToRightMark).chopped(1);
    while ((stem + kLeftToRightMark).toUtf8().size() + endingBytes > kMaxNameBytes)
        stem = WcsLcpy(stem, stem.size());
    return stem + kLeftToRightMark;
}

bool WriteText(const QString& folder, const QString& title, const QString& text) {
    return WriteUtf16File(JoinPath(folder, Format("%s.txt", MakeStem(title, kTextEndingBytes))), text);
}

bool WriteSingleText(const QString& folder, const RssFeed& feed) {
    bool written = true;
    for (const RssChannel& channel : feed.channels) {
        QString text;
        for (const RssItem& item : channel.items) {
            const bool hasBoth = !item.title.isEmpty() && !item.description.isEmpty();
            text += item.title + (hasBoth ? ": " : "") + item.description + " *** ";
        }
        written &= WriteText(folder, channel.title, text);
    }
    return written;
}

bool WriteBoundText(const RssSettings& settings, const CXmlNode& document) {
    CXmlNode binding;
    QString text;
    if (!binding.ParseFragment(settings.output.filter) || !document.ApplyTemplate(text, binding))
        return true;
    return WriteText(settings.output.folder, settings.name.isEmpty() ? "Output" : settings.name, text);
}

// With `verify`, a file that is there already is read: two texts can have one signature, and so one name.
bool WriteItemFile(const QString& path, const QString& text, bool verify) {
    QString present;
    const bool upToDate = verify ? ReadTextFile(path, present) && present == text : FileExists(path);
    return upToDate || WriteUtf16File(path, text);
}

bool WriteMultiText(const QString& folder, const RssFeed& feed, bool verify) {
    QStringList prefixes;
    std::set<QString> wanted;
    bool written = true;
    for (const RssChannel& channel : feed.channels) {
        const QString stem = MakeStem(channel.title, kItemEndingBytes);
        prefixes << stem + u'-';
        for (const RssItem& item : channel.items) {
            const QString name =
                Format("%s-%s-%016I64X.txt", stem, item.date.Format("%Y-%m-%d %H.%M.%S"), item.GetSignature());
            if (!item.description.isEmpty() && wanted.insert(name).second)
                written &= WriteItemFile(JoinPath(folder, name), item.description, verify);
        }
    }
    for (const FileInfo& file : ListFolder(folder)) {
        const auto isOurs = [&](const QString& prefix) { return file.name.startsWith(prefix); };
        if (!file.IsFolder() && HasExtension(file.name, ".txt") && std::ranges::any_of(prefixes, isOurs) &&
            !wanted.contains(file.name))
            RemoveFile(JoinPath(folder, file.name));
    }
    return written;
}

} // namespace

void CRssOutputWriter::Write(const RssSettings& settings, const RssFeed& feed, const CXmlNode& document) {
    const RssOutput& output = settings.output;
    Version version{output, feed, feed.GetSignature() == 0 ? document.GetXml() : QString()};
    const bool changed = version != m_written;
    const bool hasFolder = !output.folder.isEmpty();

    bool written = true;
    if (output.kind == RssOutputKind::MultiText && hasFolder)
        written = WriteMultiText(output.folder, feed, changed);
    else if (output.kind == RssOutputKind::SingleText && hasFolder && changed)
        written = output.filter.isEmpty() ? WriteSingleText(output.folder, feed) : WriteBoundText(settings, document);
    else if (output.kind == RssOutputKind::XmlFile && !output.xmlFile.isEmpty() && changed)
        written = WriteUtf16File(output.xmlFile, document.GetXml());
    m_written = written ? std::optional(std::move(version)) : std::nullopt;
}
