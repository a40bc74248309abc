#include "graphics/objects/GfxImage.h"

#include "common/foundation/Text.h"
#include "graphics/objects/ExternalSource.h"
#include "graphics/objects/Fields.h"
#include "graphics/objects/GfxPainting.h"

namespace {

constexpr FieldKey kFile{"File", "File"};
constexpr FieldKey kSourceType{"ExtTyp", "ExType"};
constexpr FieldKey kTemplate{"ExtXFrm", "ExFormat"};
constexpr FieldKey kStay{"Stay", "Stay"};
constexpr uint32_t kXmlDefaultStay = 3000;

QString TrimmedRight(QString text) {
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

QString OnOneLine(QString text) {
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
}

} // namespace

void CGfxImage::SetFile(const QString& path) {
    m_picture.reset();
    Change(m_file, path);
}

void CGfxImage::SetTemplate(const QString& text) {
    m_picture.reset();
    Change(m_template, OnOneLine(TrimmedRight(text)));
}

void CGfxImage::SetSourceType(GfxImageSource type) {
    m_picture.reset();
    Change(m_sourceType, type);
}

QString CGfxImage::FindPicture() const {
    if (m_sourceType == GfxImageSource::Folder)
        return ListFolderPictures(m_file).value(0, m_file);
    QString data;
    if (m_sourceType == GfxImageSource::DataFile && ReadTextFile(m_file, data))
        return TrimmedRight(RenderXmlTemplate(data, m_template).value_or(QString()));
    return m_file;
}

bool CGfxImage::LoadPicture() {
    m_picture.reset();
    const QString path = m_file.isEmpty() ? QString() : FindPicture();
    if (path.isEmpty())
        return false;
    m_picture.emplace(path);
    m_pictureWidth = m_picture->GetWidth();
    m_pictureHeight = m_picture->GetHeight();
    return true;
}

void CGfxImage::DrawStatic(GfxGraphics* graphics) {
    if (m_picture || LoadPicture())
        GfxDrawImageRect(graphics, *m_picture, m_rect.x, m_rect.y, m_rect.width, m_rect.height);
}

void CGfxImage::Draw(GfxGraphics* graphics) {
    DrawStatic(graphics);
    DrawEditorFrame(graphics, m_rect);
}

void CGfxImage::CopyFrom(const CGfxObject& other) {
    CGfxPictureObject::CopyFrom(other);
    if (const auto* image = SameKind<CGfxImage>(other)) {
        SetFile(image->m_file);
        m_sourceType = image->m_sourceType;
        m_template = image->m_template;
        m_stay = image->m_stay;
        m_pictureWidth = image->m_pictureWidth;
        m_pictureHeight = image->m_pictureHeight;
    }
}

void CGfxImage::Load(const CFieldReader& in) {
    CGfxPictureObject::Load(in);
    m_picture.reset();
    in.Path(kFile, m_file);
    in.Optional(kSourceType, m_sourceType);
    m_template = OnOneLine(in.Get(kTemplate, QString()));
    in.Always(kStay, m_stay, in.IsXml() ? kXmlDefaultStay : 0);
}

void CGfxImage::Save(const CFieldWriter& out) const {
    CGfxPictureObject::Save(out);
    out.Path(kFile, m_file);
    out.Optional(kSourceType, m_sourceType);
    if (m_sourceType != GfxImageSource::File)
        out.Optional(kTemplate, m_template);
    out.Always(kStay, m_stay);
}
