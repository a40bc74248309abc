#include "graphics/objects/GfxLayout.h"

#include "graphics/objects/GfxGroup.h"
#include "graphics/objects/GfxPainting.h"
#include "graphics/objects/TagProperties.h"

#include <utility>

namespace {

// The height of a page pixel on a display, in pixel widths.
constexpr float kDisplayPixelHeight = 0.9375f;

void AppendUngrouped(GfxObjectList& leaves, GfxObjectList objects) {
    for (auto& object : objects) {
        if (object && object->GetType() == GfxObjectType::Group)
            AppendUngrouped(leaves, static_cast<CGfxGroup&>(*object).ReleaseChildren());
        else
            leaves.push_back(std::move(object));
    }
}

// The largest rectangle of the page's shape in the middle of a box.
GfxRectF FitPage(int pageWidth, int pageHeight, float boxWidth, float boxHeight) {
    const float aspect = static_cast<float>(pageHeight) * kDisplayPixelHeight / static_cast<float>(pageWidth);
    const float width = std::min(boxWidth, boxHeight / aspect);
    const float height = width * aspect;
    return {(boxWidth - width) / 2, (boxHeight - height) / 2, width, height};
}

} // namespace

CGfxObject* CGfxLayout::GetObject(int index) const {
    return index >= 0 && index < GetObjectCount() ? m_objects[index].get() : nullptr;
}

CGfxBackground* CGfxLayout::GetBackground(bool create) {
    if (create && !m_background)
        m_background = std::make_unique<CGfxBackground>();
    return m_background.get();
}

bool CGfxLayout::IsEmpty() const {
    return m_objects.empty() && !HasVisibleBackground();
}

std::vector<CGfxObject*> CGfxLayout::GetElements() const {
    std::vector<CGfxObject*> elements{m_background.get()};
    for (const auto& object : m_objects)
        elements.push_back(object.get());
    std::erase(elements, nullptr);
    return elements;
}

void CGfxLayout::CopyFrom(const CGfxLayout& other, int first, int count, GfxCopyIdentity identity) {
    const auto clone = [identity](const CGfxObject& object) {
        std::unique_ptr<CGfxObject> copy = object.Clone();
        if (identity == GfxCopyIdentity::Keep)
            copy->CopyIdentityFrom(object);
        return copy;
    };
    if (first < 0) {
        const CGfxBackground* background = other.m_background.get();
        m_background.reset(background ? static_cast<CGfxBackground*>(clone(*background).release()) : nullptr);
    }
    first = std::clamp(first, 0, other.GetObjectCount());
    const int available = other.GetObjectCount() - first;
    const int end = first + (count < 0 ? available : std::min(count, available));
    for (int index = first; index < end; ++index) {
        if (const CGfxObject* object = other.GetObject(index))
            m_objects.push_back(clone(*object));
    }
    m_info = other.m_info;
}

void CGfxLayout::UngroupAll() {
    GfxObjectList grouped = std::exchange(m_objects, {});
    AppendUngrouped(m_objects, std::move(grouped));
}

void CGfxLayout::CollectTagged(std::vector<CGfxObject*>* objects, QStringList* names) {
    if (objects)
        objects->clear();
    if (names)
        names->clear();
    for (CGfxObject* object : GetElements())
        object->CollectTagged(objects, names);
}

bool CGfxLayout::SetTagValue(const QString& name, const QString& value) {
    if (name.isEmpty())
        return false;
    for (CGfxObject* object : GetElements())
        object->SetTagValue(name, value);
    return true;
}

bool CGfxLayout::ApplyTagProperties(const QString& name, const QString& properties, QString* status) {
    std::vector<CGfxObject*> objects;
    CollectTagged(&objects);
    std::erase_if(objects, [&](const CGfxObject* object) { return object->GetTag() != name; });
    for (CGfxObject* object : objects) {
        ApplyProperties(*object, properties);
        if (status)
            *status += status->isEmpty() ? "Ok" : ", Ok";
    }
    return !objects.empty();
}

bool CGfxLayout::GetObjectDrawRect(int index, CRect& rect) const {
    const CGfxObject* object = GetObject(index);
    if (object)
        rect = object->GetDrawRect();
    return object != nullptr;
}

bool CGfxLayout::GetObjectId(int index, uint64_t& id) const {
    const CGfxObject* object = index == -1 ? m_background.get() : GetObject(index);
    if (object)
        id = object->GetId();
    return object != nullptr;
}

void CGfxLayout::RenderToBuffer(int pageWidth, int pageHeight, const GfxPixelView& target, float dx, float dy,
                                int first, int end) {
    if (pageWidth == 0 || pageHeight == 0)
        return;
    const GfxGraphicsRef graphics = BeginPicture(target, dx, dy);
    if (first < 0 && m_background)
        m_background->DrawAtSize(graphics, pageWidth, pageHeight);
    if (end < 0 || end > GetObjectCount())
        end = GetObjectCount();
    for (int index = std::max(first, 0); index < end; ++index) {
        if (CGfxObject* object = GetObject(index))
            object->DrawStatic(graphics);
    }
}

bool CGfxLayout::RenderObjectToBuffer(int index, const GfxPixelView& target, float dx, float dy) {
    CGfxObject* object = GetObject(index);
    if (object)
        object->DrawStaticToPixels(target, dx, dy);
    return object != nullptr;
}

void CGfxLayout::DrawAll(GfxGraphics* graphics, int pageWidth, int pageHeight) {
    if (pageWidth == 0 || pageHeight == 0)
        return;
    if (m_background)
        m_background->DrawAtSize(graphics, pageWidth, pageHeight);
    for (const auto& object : m_objects) {
        if (object)
            object->Draw(graphics);
    }
}

void CGfxLayout::DrawScaled(GfxGraphics* graphics, int pageWidth, int pageHeight, const GfxRectF& target) {
    if (pageWidth == 0 || pageHeight == 0)
        return;
    GfxTranslateWorldTransform(graphics, target.x, target.y, GfxMatrixOrder::Prepend);
    GfxScaleWorldTransform(graphics, target.width / static_cast<float>(pageWidth),
                           target.height / static_cast<float>(pageHeight), GfxMatrixOrder::Prepend);
    DrawAll(graphics, pageWidth, pageHeight);
}

void CGfxLayout::RenderAllToBuffer(int pageWidth, int pageHeight, const GfxPixelView& target) {
    DrawAll(BeginPicture(target), pageWidth, pageHeight);
}

const GfxPixels& CGfxLayout::GetThumbnail(int pageWidth, int pageHeight, int width, int height, uint32_t color) {
    const ThumbnailRequest request{{pageWidth, pageHeight}, {width, height}, color};
    if (!m_thumbnail.IsEmpty() && request == m_thumbnailRequest)
        return m_thumbnail;
    m_thumbnailRequest = request;
    m_thumbnail = {width, height};
    const GfxGraphicsRef graphics = BeginPicture(m_thumbnail.View());
    GfxGraphicsClear(graphics, color);
    if (!request.page.IsEmpty()) {
        DrawScaled(graphics, pageWidth, pageHeight,
                   FitPage(pageWidth, pageHeight, static_cast<float>(width), static_cast<float>(height)));
    }
    return m_thumbnail;
}

bool CGfxLayout::IsDirty() const {
    return m_dirty || std::ranges::any_of(GetElements(), &CGfxObject::IsDirty);
}

bool CGfxLayout::TakeChanged() {
    bool changed = std::exchange(m_changed, false);
    for (CGfxObject* object : GetElements())
        changed |= object->TakeChanged();
    return changed;
}

void CGfxLayout::ClearDirty() {
    m_dirty = m_changed = false;
    for (CGfxObject* object : GetElements())
        object->ClearDirty();
}
