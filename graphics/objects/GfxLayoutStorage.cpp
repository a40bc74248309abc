// How CGfxLayout is loaded and saved. docs/page-files.md describes the two forms.

#include "common/foundation/Bytes.h"
#include "common/foundation/StorageNode.h"
#include "common/foundation/Text.h"
#include "common/foundation/XmlNode.h"
#include "graphics/objects/Fields.h"
#include "graphics/objects/GfxLayout.h"
#include "platform/system/Path.h"

#include <QFileInfo>
#include <bit>
#include <numbers>

namespace {

constexpr char kRootNode[] = "Root";
constexpr char kRootElement[] = "Layout";
constexpr char kXmlExtension[] = ".kmy";

constexpr FieldKey kName{"Name", "Name"};
constexpr FieldKey kMetadata{"Mdta", "Metadata"};
constexpr FieldKey kScheduleIn{.node = "SchdIn"};
constexpr FieldKey kScheduleOut{.node = "SchdOut"};
constexpr FieldKey kStay{"TgEffStill", "Stay"};
constexpr FieldKey kEndFlags{.node = "TgEffFlags"};
constexpr FieldKey kEndPoint{.xml = "End-point"};
constexpr FieldKey kBackground{"BCKGRND", "Background"};
constexpr char kTagForm[] = "TAG_Form";
constexpr char kTransitionPrefix[] = "Eff";
constexpr char kTransitions[] = "Effects";
constexpr uint32_t kClearAtEndFlag = 1;
constexpr char kClearAtEnd[] = "clear";

void TargetFields(const auto& fields, auto& settings) {
    fields.Optional({"TgPln", "Layer"}, settings.layer, CGfxLayoutFx{}.layer);
    fields.Optional({"WAVin", "WAVin"}, NarrowText{settings.soundIn});
    fields.Optional({"WAVout", "WAVout"}, NarrowText{settings.soundOut});
}

void LoadSchedule(const CFieldReader& in, GfxScheduleTime& schedule) {
    if (const CStorageNode* node = in.Node())
        schedule = {node->GetInt("Typ"), node->GetInt("Tim", -1), static_cast<uint8_t>(node->GetDword("Dat"))};
}

void SaveSchedule(const CFieldWriter& out, FieldKey key, const GfxScheduleTime& schedule) {
    if (schedule.type == 0)
        return;
    const CFieldWriter stored = out.Child(key);
    stored.Always({"Typ"}, schedule.type);
    stored.Always({"Tim"}, schedule.time);
    stored.Optional({"Dat"}, uint32_t{schedule.days});
}

// Old files hold one transition, whose direction is one of four bits; each stands for a further quarter turn.
CGRFXEffect ReadOldTransition(const QByteArray& record) {
    CByteReader reader(record);
    const auto type = static_cast<GfxTransitionType>(reader.ReadU16());
    const unsigned directions = reader.ReadU16() & 0x0F;
    const uint32_t duration = reader.ReadU32();
    if (type == GfxTransitionType::Fade)
        return {type, duration};
    if (type == GfxTransitionType::Push)
        return {type, duration, directions ? std::countr_zero(directions) * std::numbers::pi_v<float> / 2 : 0};
    return {GfxTransitionType::Snap};
}

void LoadTransitions(const CFieldReader& in, CGRFXEffectList& transitions) {
    constexpr qsizetype kOldRecordSize = 8;
    transitions.Clear();
    if (const QByteArray old = in.Node()->GetBlob("TgEff"); old.size() == kOldRecordSize)
        return transitions.Add(ReadOldTransition(old));
    for (const CFieldReader& step : in.List(kTransitionPrefix, nullptr))
        transitions.Add(step.Get({"Typ"}, GfxTransitionType::None), step.Get({"Dur"}, 0u), step.Get({"Ang"}, 0.f));
}

void SaveTransitions(const CFieldWriter& out, const CGRFXEffectList& transitions) {
    for (int index = 0; index < transitions.GetCount() && transitions[index].type > GfxTransitionType::Snap; ++index) {
        const CGRFXEffect& step = transitions[index];
        const CFieldWriter stored = out.ListEntry(kTransitionPrefix, index, nullptr);
        stored.Always({"Typ"}, step.type);
        stored.Optional({"Dur"}, step.duration);
        if (step.type == GfxTransitionType::Push)
            stored.Optional({"Ang"}, step.angle);
    }
}

void SavePlaySettings(const CFieldWriter& out, const GfxPageInfo& info) {
    TargetFields(out, info.settings);
    if (info.stay > 0)
        out.Always(kStay, info.stay);
    if (info.clearAtEnd) {
        out.Always(kEndFlags, kClearAtEndFlag);
        out.Always(kEndPoint, QString(kClearAtEnd));
    }
}

bool IsTicker(const CGfxElement& element) {
    using enum GfxObjectType;
    const auto* object = dynamic_cast<const CGfxObject*>(&element);
    const GfxObjectType type = object ? object->GetType() : Unknown;
    return type == Crawl || type == Roll || type == TextClock || type == Clock;
}

} // namespace

bool CGfxLayout::LoadFile(const QString& path) {
    const QString folder = QFileInfo(ToSystemPath(path)).absolutePath();
    if (HasExtension(path, kXmlExtension))
        return LoadXmlFile(path, folder);
    CStorageNode root(kRootNode);
    if (!root.LoadFile(path))
        return false;
    LoadNode(root, folder);
    return true;
}

bool CGfxLayout::LoadXmlFile(const QString& path, const QString& folder) {
    CXmlNode document;
    const CXmlNode* root = document.LoadFile(path) ? document.FindChild(kRootElement) : nullptr;
    if (root)
        LoadXml(*root, folder);
    return root != nullptr;
}

bool CGfxLayout::SaveFile(const QString& path, const QString& folder) const {
    if (HasExtension(path, kXmlExtension))
        return SaveXmlFile(path, folder);
    CStorageNode root(kRootNode);
    SaveNode(root, folder);
    return root.SaveFile(path);
}

bool CGfxLayout::SaveXmlFile(const QString& path, const QString& folder) const {
    CXmlNode root(kRootElement);
    SaveXml(root, folder);
    return WriteUtf16File(path, root.GetXml());
}

bool CGfxLayout::SaveObjectFile(const QString& path, const QString& folder, const CGfxObject& object) {
    CStorageNode root(kRootNode);
    SaveGfxObjectsToNode({&object}, root, folder);
    return root.SaveFile(path);
}

void CGfxLayout::LoadNode(const CStorageNode& node, const QString& folder) {
    const CFieldReader in(&node, folder);
    in.Always(kMetadata, m_info.metadata);
    LoadSchedule(in.Child(kScheduleIn), m_scheduleIn);
    LoadSchedule(in.Child(kScheduleOut), m_scheduleOut);
    LoadTransitions(in, m_info.settings.transitions);
    m_info.clearAtEnd = in.Get(kEndFlags, 0u) & kClearAtEndFlag;
    m_info.tagForm = node.GetBlob(kTagForm);
    LoadContent(in);
}

void CGfxLayout::SaveNode(CStorageNode& node, const QString& folder) const {
    const CFieldWriter out(node, folder);
    out.Always(kName, NarrowText{m_info.name});
    out.Always(kMetadata, m_info.metadata);
    SaveSchedule(out, kScheduleIn, m_scheduleIn);
    SaveSchedule(out, kScheduleOut, m_scheduleOut);
    SaveTransitions(out, m_info.settings.transitions);
    SavePlaySettings(out, m_info);
    if (!m_info.tagForm.isEmpty())
        node.PutBlob(kTagForm, m_info.tagForm);
    SaveContent(out);
}

void CGfxLayout::LoadXml(const CXmlNode& element, const QString& folder) {
    const CFieldReader in(&element, folder);
    const CXmlNode* metadata = element.FindChild(kMetadata.xml);
    m_info.metadata = metadata ? metadata->GetText() : in.Get(kMetadata, QString());
    const auto lists = element.FindChildren(kTransitions);
    m_info.settings.transitions.LoadXml(lists.empty() ? nullptr : lists.back());
    m_info.clearAtEnd = EqualsNoCase(in.Get(kEndPoint, QString()), kClearAtEnd);
    LoadContent(in);
}

void CGfxLayout::SaveXml(CXmlNode& element, const QString& folder) const {
    const CFieldWriter out(element, folder);
    out.Optional(kName, m_info.name);
    if (!m_info.metadata.isEmpty())
        element.AddChild(kMetadata.xml, m_info.metadata);
    m_info.settings.transitions.SaveXml(element.AddChild(kTransitions));
    SavePlaySettings(out, m_info);
    SaveContent(out);
}

// What the two forms read alike.
void CGfxLayout::LoadContent(const CFieldReader& in) {
    in.Always(kName, NarrowText{m_info.name});
    TargetFields(in, m_info.settings);
    in.Optional(kStay, m_info.stay);
    m_background.reset();
    if (const CFieldReader background = in.Child(kBackground); background.Exists())
        GetBackground(true)->Load(background);
    LoadGfxObjects(m_objects, in);
    m_hasTickers = !std::ranges::all_of(m_objects, [](const auto& object) {
        return object->ForEach([](const CGfxElement& element, int) { return !IsTicker(element); });
    });
    FreeThumbnail();
}

void CGfxLayout::SaveContent(const CFieldWriter& out) const {
    if (out.IsXml() ? HasVisibleBackground() : m_background != nullptr)
        out.Nested(kBackground, *m_background);
    SaveGfxObjects(ObjectsOf(m_objects), out);
}
