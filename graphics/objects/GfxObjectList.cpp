#include "graphics/objects/GfxObjectList.h"

#include "common/foundation/StorageNode.h"
#include "common/foundation/XmlNode.h"
#include "graphics/objects/Fields.h"
#include "graphics/objects/GfxCharts.h"
#include "graphics/objects/GfxClip.h"
#include "graphics/objects/GfxClock.h"
#include "graphics/objects/GfxImage.h"
#include "graphics/objects/GfxKxa.h"
#include "graphics/objects/GfxLive.h"
#include "graphics/objects/GfxParagraf.h"
#include "graphics/objects/GfxScrollText.h"
#include "graphics/objects/GfxShapes.h"
#include "graphics/objects/GfxTextClock.h"
#include "graphics/objects/GfxTimer.h"

#include <charconv>
#include <map>

namespace {

using enum GfxObjectType;

constexpr FieldKey kCount{.node = "Obj"};
constexpr QLatin1String kElementPrefix("Obj_");

template <class Object>
std::unique_ptr<CGfxObject> Make() {
    return std::make_unique<Object>();
}

constexpr struct {
    GfxObjectType type;
    std::unique_ptr<CGfxObject> (*make)();
} kFactories[] = {
    {Rect, Make<CGfxRect>},     {Text, Make<CGfxText>},   {Line, Make<CGfxLine>},
    {Crawl, Make<CGfxCrawl>},   {Roll, Make<CGfxRoll>},   {TextClock, Make<CGfxTextClock>},
    {Circle, Make<CGfxCircle>}, {Kxa, Make<CGfxKxa>},     {Paragraf, Make<CGfxParagraf>},
    {Clock, Make<CGfxClock>},   {Timer, Make<CGfxTimer>}, {Image, Make<CGfxImage>},
    {Clip, Make<CGfxClip>},     {Live, Make<CGfxLive>},   {Group, Make<CGfxGroup>},
    {Bar, Make<CGfxBar>},       {Pye, Make<CGfxPye>},
};

void AppendStored(GfxObjectList& objects, GfxObjectType type, const CFieldReader& in) {
    if (std::unique_ptr<CGfxObject> object = CreateGfxObject(type)) {
        object->Load(in);
        objects.push_back(std::move(object));
    }
}

// Goes by the children that exist, because a damaged count may be anything.
std::map<uint32_t, const CStorageNode*> NumberedChildren(const CStorageNode& node, uint32_t count) {
    std::map<uint32_t, const CStorageNode*> numbered;
    for (const auto& child : node.GetChildren()) {
        const std::string& name = child->GetName();
        uint32_t index = 0;
        std::from_chars(name.data(), name.data() + name.size(), index);
        if (index < count && name == std::to_string(index))
            numbered.emplace(index, child.get());
    }
    return numbered;
}

} // namespace

std::unique_ptr<CGfxObject> CreateGfxObject(GfxObjectType type) {
    for (const auto& factory : kFactories) {
        if (factory.type == type)
            return factory.make();
    }
    return nullptr;
}

bool LoadGfxObjects(GfxObjectList& objects, const CFieldReader& in) {
    objects.clear();
    if (!in.Exists())
        return false;
    if (in.IsXml()) {
        for (const auto& child : in.Element()->GetChildren()) {
            const QString& name = child->GetName();
            if (name.startsWith(kElementPrefix))
                AppendStored(objects, GfxTypeFromName(name.mid(kElementPrefix.size())), {child.get(), in.Folder()});
        }
        return true;
    }
    for (const auto& [index, child] : NumberedChildren(*in.Node(), in.Get(kCount, uint32_t{0}))) {
        const CFieldReader stored(child, in.Folder());
        AppendStored(objects, stored.Get(kGfxTypeKey, Unknown), stored);
    }
    return in.Child(kCount).Exists();
}

void SaveGfxObjects(const std::vector<const CGfxObject*>& objects, const CFieldWriter& out) {
    out.Always(kCount, static_cast<uint32_t>(objects.size()));
    for (size_t index = 0; index < objects.size(); ++index) {
        const QByteArray element = (kElementPrefix + GetGfxTypeName(objects[index]->GetType())).toLatin1();
        objects[index]->Save(out.ListEntry("", index, element.constData()));
    }
}

bool LoadGfxObjectsFromNode(GfxObjectList& objects, const CStorageNode* node, const QString& folder) {
    return LoadGfxObjects(objects, {node, folder});
}

void SaveGfxObjectsToNode(const std::vector<const CGfxObject*>& objects, CStorageNode& node, const QString& folder) {
    SaveGfxObjects(objects, {node, folder});
}

void InsertObjects(GfxObjectList& list, size_t index, GfxObjectList objects) {
    const auto place = list.begin() + static_cast<ptrdiff_t>(std::min(index, list.size()));
    list.insert(place, std::move_iterator(objects.begin()), std::move_iterator(objects.end()));
}

bool IsScalable(GfxObjectType type) {
    return type != Text && type != TextClock && type != Timer;
}
