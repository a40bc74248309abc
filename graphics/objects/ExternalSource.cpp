#include "graphics/objects/ExternalSource.h"

#include "common/foundation/Text.h"
#include "common/foundation/XmlNode.h"
#include "graphics/objects/Fields.h"
#include "graphics/objects/GfxRole.h"
#include "graphics/objects/StoredPath.h"
#include "platform/system/File.h"
#include "platform/system/Path.h"

namespace {

using enum GfxTextSourceType;

void SourceFields(const auto& fields, auto& source) {
    fields.Optional({"ExtTyp", "ExtType"}, source.type);
    if (!source.IsExternal())
        return;
    fields.Always({"ExtFile", "ExtFile"}, source.file);
    fields.Optional({"ExtXFrm", "ExtFormat"}, source.templateText);
    fields.Optional({"fuUIT", "ExtUpdTime"}, source.refreshInterval);
}

} // namespace

QStringList ListFolderFiles(const QString& folder, const QStringList& extensions) {
    QStringList paths;
    for (const FileInfo& entry : ListFolder(folder)) {
        const auto fits = [&](const QString& extension) { return HasExtension(entry.name, extension); };
        if (!entry.IsFolder() && std::ranges::any_of(extensions, fits))
            paths << JoinPath(folder, entry.name);
    }
    paths.sort();
    return paths;
}

QStringList ListFolderPictures(const QString& folder) {
    return ListFolderFiles(folder, {".png", ".tga", ".jpg", ".bmp", ".gif"});
}

std::optional<QString> RenderXmlTemplate(const QString& data, const QString& templateText) {
    CXmlNode document;
    CXmlNode binding;
    QString result;
    if (!document.Parse(data) || !binding.ParseFragment(templateText) || !document.ApplyTemplate(result, binding))
        return std::nullopt;
    return result;
}

std::optional<QString> GfxTextSource::Read(const QString& folder) {
    if ((type != TextFile && type != DataFile) || file.isEmpty())
        return std::nullopt;
    QString content;
    if (!ReadTextFile(file, content)) {
        const QString moved = FindByFileName(file, folder);
        if (!moved.isEmpty() && ReadTextFile(moved, content))
            file = moved;
    }
    return type == TextFile ? content : RenderXmlTemplate(content, templateText).value_or(QString());
}

std::optional<QString> GfxTextSource::ReadStart(const QString& folder, qsizetype limit, bool& whole) {
    whole = true;
    if (type != TextFile || file.isEmpty())
        return Read(folder);
    std::optional<QString> content = ReadTextFileStart(file, limit, whole);
    if (!content) {
        const QString moved = FindByFileName(file, folder);
        if (!moved.isEmpty() && (content = ReadTextFileStart(moved, limit, whole)))
            file = moved;
    }
    if (!content)
        whole = true;
    return content.value_or(QString());
}

std::optional<QString> GfxTextSource::ReadAfterLoad(const QString& folder) {
    if (type == None || type > DataFile)
        return std::nullopt;
    if (!IsDesignerRole())
        return QString();
    return type == Folder ? "Folder: " + file : Read(folder).value_or(QString());
}

void GfxTextSource::Load(const CFieldReader& in) {
    *this = {};
    SourceFields(in, *this);
    // On air the text is read later, when the page's folder is no longer known.
    if (type == TextFile || type == DataFile)
        ResolveStoredPath(file, {}, in.Folder());
}

void GfxTextSource::Save(const CFieldWriter& out) const {
    SourceFields(out, *this);
}
