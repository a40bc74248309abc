#include "common/kit/ImageStatic.h"
#include "common/kit/richtext/HtmlPass.h"

namespace {

constexpr int kMaxImageSide = 4096;

CSize GetFrameSize(const CBitmap& strip, CSize given) {
    const int either = std::max(given.cx, given.cy);
    const int missing = either > 0 ? either : std::min(strip.GetWidth(), strip.GetHeight());
    return {given.cx > 0 ? given.cx : missing, given.cy > 0 ? given.cy : missing};
}

CSize GetShownSize(const CMHtmlImageAttr& image, CSize natural, bool isIcon) {
    const CSize size{std::min(image.width.Of(natural.cx), kMaxImageSide),
                     std::min(image.height.Of(natural.cy), kMaxImageSide)};
    return isIcon && size.IsEmpty() ? natural : size;
}

} // namespace

// There are no resource libraries here, so a picture that is named in one is missing.
CBitmap CHtmlPass::GetPicture(const CMHtmlImageAttr& image) {
    if (!image.resource.isEmpty())
        return LoadBitmapResource(image.resource);
    if (!image.file.isEmpty()) {
        const auto [entry, isNew] = m_document.files.try_emplace(image.file);
        if (isNew)
            entry->second = LoadBitmapFile(image.file);
        return entry->second;
    }
    const bool hasHandle = image.handle >= 1 && image.handle <= std::ssize(m_drawer.m_images);
    return hasHandle && !image.inLibrary ? m_drawer.m_images[image.handle - 1] : CBitmap();
}

void CHtmlPass::PassImage(const HtmlToken& tag) {
    const CMHtmlImageAttr image = GetReader().ReadImageTag(tag.attributes, m_drawer.m_imageShadow);
    const CBitmap picture = GetPicture(image);
    if (picture.IsNull())
        return;
    const bool isStrip = tag.text == "ilst";
    const bool isIcon = tag.text == "icon";
    const CSize frame = isStrip ? GetFrameSize(picture, image.frame) : picture.GetSize();
    const CSize size = GetShownSize(image, frame, isIcon);
    const int frameCount = CMDrawManager::GetFrameCount(picture, frame);
    if (size.IsEmpty() || (isStrip && image.index >= frameCount))
        return;

    const int index = isStrip ? GetAnimatedFrame(image, frameCount) : 0;
    const ImageLook look = GetImageLook(image);
    const CPoint shadow = look.hasShadowRoom ? look.shadow.offset : CPoint{};
    const CSize room{size.cx + shadow.x, size.cy + shadow.y};
    const CRect rect = CRect::FromSize(Place(room, room.cy), size);
    if (IsMeasuring())
        return;
    AddHotArea(rect);
    if (!rect.Intersects(m_dc->GetClipBox()))
        return;
    if (isIcon)
        CMDrawManager::DrawIconImage(*m_dc, rect, picture.Scaled(size), look);
    else
        CMDrawManager::DrawStripFrame(*m_dc, rect, picture, index, frame, look);
}

int CHtmlPass::GetAnimatedFrame(const CMHtmlImageAttr& image, int frameCount) {
    if (image.speed == 0)
        return image.index;
    if (m_nextAnimation == m_document.animations.size())
        m_document.animations.push_back({image.index, frameCount, 0, image.speed});
    return m_document.animations[m_nextAnimation++].frame;
}

ImageLook CHtmlPass::GetImageLook(const CMHtmlImageAttr& image) const {
    const bool hot = m_style.linkKind != HtmlLinkKind::None && m_linkIndex == m_drawer.m_hotLink;
    ImageLook look{
        .style = hot ? image.hotStyle : image.style,
        .mask = image.mask,
        .hasShadowRoom = ((image.style | image.hotStyle) & ImageStyle::AnyShadow) != 0,
        .shadow = m_drawer.m_imageShadow,
        .color = m_drawer.m_imageShadow.GetColor(),
    };
    if (!m_drawer.m_enabled) {
        look.style = (look.style & ImageStyle::AnyShadow) | ImageStyle::Silhouette;
        look.color = m_drawer.m_disabledColor;
    }
    return look;
}
