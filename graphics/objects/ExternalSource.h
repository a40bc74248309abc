#pragma once

#include <QStringList>
#include <cstdint>
#include <optional>

class CFieldReader;
class CFieldWriter;

// The paths of a folder's files that have one of the extensions (".txt"; any case), sorted with regard to case.
QStringList ListFolderFiles(const QString& folder, const QStringList& extensions);
QStringList ListFolderPictures(const QString& folder);

// The text that an XML template makes of XML data; none when either is malformed or they do not match.
std::optional<QString> RenderXmlTemplate(const QString& data, const QString& templateText);

// Where a text comes from: the object itself, a text file, a folder of text files that the compositor shows in turn,
// or an XML file seen through a template.
enum class GfxTextSourceType : uint8_t { None, TextFile, Folder, DataFile };

struct GfxTextSource {
    GfxTextSourceType type = GfxTextSourceType::None;
    QString file;
    QString templateText;
    uint32_t refreshInterval = 0; // milliseconds; 0 leaves it to the compositor

    bool IsExternal() const { return type != GfxTextSourceType::None; }
    // The current text of a text or data file, empty when it cannot be read; none for other sources. A file that has
    // moved is looked for in `folder`, and remembered when it is there.
    std::optional<QString> Read(const QString& folder);
    // The same, but of a text file only the start, of about `limit` bytes (see ReadTextFileStart); `whole` tells
    // whether that is all of it.
    std::optional<QString> ReadStart(const QString& folder, qsizetype limit, bool& whole);
    // The text to show right after a page was loaded; none when the object keeps what it has.
    std::optional<QString> ReadAfterLoad(const QString& folder);
    bool operator==(const GfxTextSource&) const = default;

    void Load(const CFieldReader& in);
    void Save(const CFieldWriter& out) const;
};
