#include "graphics/objects/GfxObject.h"

#include "common/foundation/StorageNode.h"
#include "common/foundation/Text.h"
#include "graphics/objects/Fields.h"
#include "graphics/objects/GfxObjectList.h"
#include "graphics/objects/GfxPainting.h"
#include "graphics/objects/GfxRole.h"

#include <QRandomGenerator>

namespace {

constexpr FieldKey kId{"ID", "ID"};
constexpr FieldKey kTag{"tAg", "Tag"};
constexpr FieldKey kEntry{"TmLineI", "TmLineI"};
constexpr FieldKey kExit{"TmLineO", "TmLineO"};

void PlaceFields(const auto& fields, auto& rect, auto& rotation, auto& flags) {
    fields.Always({"X", "X"}, rect.x);
    fields.Always({"Y", "Y"}, rect.y);
    fields.Always({"W", "W"}, rect.width);
    fields.Always({"H", "H"}, rect.height);
    fields.Optional({"RZ", "RZ"}, rotation);
    if (IsDesignerRole())
        fields.Optional({"Lock", "Lock"}, flags);
}

std::optional<CGfxTimeline> LoadTimeline(const CFieldReader& in) {
    if (!in.Exists())
        return std::nullopt;
    CGfxTimeline timeline;
    timeline.Load(in);
    return timeline;
}

} // namespace

uint32_t GenerateRandomId() {
    return QRandomGenerator::global()->bounded(1u, UINT32_MAX);
}

CGfxObject::CGfxObject(GfxObjectType type) : m_type(type), m_id(IsDesignerRole() ? GenerateRandomId() : 0) {}

void CGfxObject::SetFlags(uint32_t set, uint32_t clear) {
    const uint32_t flags = (m_flags | set) & ~clear;
    if (flags != m_flags)
        Change(m_flags, flags);
}

void CGfxObject::CopyFrom(const CGfxObject& other) {
    m_rect = other.m_rect;
    m_rotation = other.m_rotation;
    m_tag = other.m_tag;
    m_entry = other.m_entry;
    m_exit = other.m_exit;
    CopyStyle(other);
}

std::unique_ptr<CGfxObject> CGfxObject::Clone() const {
    std::unique_ptr<CGfxObject> copy = CreateGfxObject(m_type);
    copy->CopyFrom(*this);
    return copy;
}

void CGfxObject::CopyIdentityFrom(const CGfxObject& other) {
    m_id = other.m_id;
    m_flags = other.m_flags;
}

void CGfxObject::LoadNode(const CStorageNode& node, const QString& folder) {
    Load({&node, folder});
}

void CGfxObject::SaveNode(CStorageNode& node, const QString& folder) const {
    Save({node, folder});
}

void CGfxObject::LoadXml(const CXmlNode& element, const QString& folder) {
    Load({&element, folder});
}

void CGfxObject::SaveXml(CXmlNode& element, const QString& folder) const {
    Save({element, folder});
}

void CGfxObject::Load(const CFieldReader& in) {
    in.Always(kId, HexNumber{m_id});
    in.Optional(kTag, NarrowText{m_tag});
    m_tag = WcsLcpy(m_tag, kMaxTagLength + 1);
    m_entry = LoadTimeline(in.Child(kEntry));
    m_exit = LoadTimeline(in.Child(kExit));
    PlaceFields(in, m_rect, m_rotation, m_flags);
    LoadStyle(in);
}

void CGfxObject::Save(const CFieldWriter& out) const {
    out.Always(kGfxTypeKey, m_type);
    if (out.IsXml())
        out.Always(kId, HexNumber{m_id});
    else
        out.Node()->PutInt64(kId.node, m_id);
    out.Optional(kTag, NarrowText{m_tag});
    if (m_entry)
        out.Nested(kEntry, *m_entry);
    if (m_exit)
        out.Nested(kExit, *m_exit);
    PlaceFields(out, m_rect, m_rotation, m_flags);
    SaveStyle(out);
}

void CGfxObject::ScaleAround(double sx, double sy, GfxPointF origin) {
    Change(m_rect, Normalized({LimitExtent(origin.x + (m_rect.x - origin.x) * sx),
                               LimitExtent(origin.y + (m_rect.y - origin.y) * sy), LimitExtent(m_rect.width * sx),
                               LimitExtent(m_rect.height * sy)}));
}

void CGfxObject::DrawStaticToPixels(const GfxPixelView& target, float dx, float dy) {
    DrawStatic(BeginPicture(target, dx, dy));
}

void CGfxObject::CollectTagged(std::vector<CGfxObject*>* objects, QStringList* names) {
    if (m_tag.isEmpty())
        return;
    if (objects)
        objects->push_back(this);
    if (names)
        names->append(m_tag);
}
