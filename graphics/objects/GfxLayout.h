#pragma once

#include "graphics/objects/GRFXEffectList.h"
#include "graphics/objects/GfxObjectList.h"
#include "graphics/objects/GfxRenderItem.h"
#include "graphics/objects/GfxShapes.h"

#include <QByteArray>

// How a page goes on air.
struct CGfxLayoutFx {
    int32_t layer = 1;
    CGRFXEffectList transitions;
    QString soundIn;
    QString soundOut;

    bool operator==(const CGfxLayoutFx&) const = default;
};

// When the designer's schedule player shows or clears a page.
struct GfxScheduleTime {
    int32_t type = 0;  // 0: inactive
    int32_t time = -1; // hundredths of a second after midnight; -1: none
    uint8_t days = 0;  // bit 0 Monday to bit 6 Sunday; 0: every day

    bool operator==(const GfxScheduleTime&) const = default;
};

// Bytes that the designer keeps with a page. Nothing here reads them.
using CGfxTagForm = QByteArray;

// What a page holds besides its objects and its schedule.
struct GfxPageInfo {
    QString name;
    QString metadata;
    CGfxLayoutFx settings;
    float stay = 0; // seconds on air; 0: no limit
    bool clearAtEnd = false;
    CGfxTagForm tagForm;

    bool operator==(const GfxPageInfo&) const = default;
};

// Whether copies are new objects or stand for their sources, with the same identifiers and locks.
enum class GfxCopyIdentity { Fresh, Keep };

// One page: drawing objects over an optional background. It is what the designer edits, what a ".kly" or ".kmy" file
// holds and what the compositor loads into a layer. One thread at a time.
class CGfxLayout {
public:
    CGfxLayout() = default;
    CGfxLayout(CGfxLayout&&) = default;
    CGfxLayout& operator=(CGfxLayout&&) = default;
    virtual ~CGfxLayout() = default;

    // Whoever changes something through these calls MarkChanged.
    GfxPageInfo& Info() { return m_info; }
    const GfxPageInfo& Info() const { return m_info; }
    GfxScheduleTime& ScheduleIn() { return m_scheduleIn; }
    const GfxScheduleTime& ScheduleIn() const { return m_scheduleIn; }
    GfxScheduleTime& ScheduleOut() { return m_scheduleOut; }
    const GfxScheduleTime& ScheduleOut() const { return m_scheduleOut; }
    GfxObjectList& GetObjects() { return m_objects; }
    const GfxObjectList& GetObjects() const { return m_objects; }

    int GetObjectCount() const { return static_cast<int>(m_objects.size()); }
    // Null outside the list.
    CGfxObject* GetObject(int index) const;
    // Null when the page has none and none is to be created.
    CGfxBackground* GetBackground(bool create = false);
    // No objects and nothing to be seen of a background.
    bool IsEmpty() const;
    // Whether the page, as it was loaded, has a crawl, a roll or a clock.
    bool HasTickers() const { return m_hasTickers; }

    // A name that ends in ".kmy" is XML, any other stream storage. A failed load leaves the page as it was, a failed
    // save the file. `folder` is the one against which file references are stored and repaired.
    bool LoadFile(const QString& path);
    bool LoadXmlFile(const QString& path, const QString& folder);
    bool SaveFile(const QString& path, const QString& folder) const;
    bool SaveXmlFile(const QString& path, const QString& folder) const;
    // A stream-storage page that holds nothing but this object.
    static bool SaveObjectFile(const QString& path, const QString& folder, const CGfxObject& object);
    void LoadNode(const CStorageNode& node, const QString& folder);
    void SaveNode(CStorageNode& node, const QString& folder) const;
    void LoadXml(const CXmlNode& element, const QString& folder);
    void SaveXml(CXmlNode& element, const QString& folder) const;

    // Appends clones of `count` objects (below 0: all) from `first` on and takes the page info. A `first` below 0
    // also replaces the background.
    void CopyFrom(const CGfxLayout& other, int first = -1, int count = -1,
                  GfxCopyIdentity identity = GfxCopyIdentity::Fresh);
    // Replaces plain groups, at any depth, by their children.
    void UngroupAll();

    // Empties whichever list is given and fills it in object order.
    void CollectTagged(std::vector<CGfxObject*>* objects, QStringList* names = nullptr);
    // False only for an empty name.
    bool SetTagValue(const QString& name, const QString& value);
    // Applies a property text to every object with that tag, adding "Ok" to the status for each. False when none has
    // it.
    bool ApplyTagProperties(const QString& name, const QString& properties, QString* status = nullptr);

    bool GetObjectDrawRect(int index, CRect& rect) const;
    // Index -1 is the background.
    bool GetObjectId(int index, uint64_t& id) const;
    // Cuts the page into the pieces that the compositor shows, and returns their number.
    int BuildItemList(std::vector<GfxRenderItem>& items, std::vector<GfxRenderKey>& keys) const;

    // The on-air picture of the objects from `first` to before `end`, moved by (dx, dy), on a cleared target. A `first`
    // below 0 starts with the background; an `end` below 0 means all.
    void RenderToBuffer(int pageWidth, int pageHeight, const GfxPixelView& target, float dx = 0, float dy = 0,
                        int first = -1, int end = -1);
    bool RenderObjectToBuffer(int index, const GfxPixelView& target, float dx, float dy);
    // The editor's picture.
    void DrawAll(GfxGraphics* graphics, int pageWidth, int pageHeight);
    // The same, fitted into `target`. The transform stays in force afterwards.
    void DrawScaled(GfxGraphics* graphics, int pageWidth, int pageHeight, const GfxRectF& target);
    void RenderAllToBuffer(int pageWidth, int pageHeight, const GfxPixelView& target);
    // The page centred on a ground of `color` (ARGB). It is kept until it is freed or asked for with other arguments.
    const GfxPixels& GetThumbnail(int pageWidth, int pageHeight, int width, int height, uint32_t color);
    void FreeThumbnail() { m_thumbnail = {}; }

    // The page's own two flags together with those of its background and objects.
    bool IsDirty() const;
    bool TakeChanged();
    void ClearDirty();
    void MarkChanged() { m_dirty = m_changed = true; }

private:
    struct ThumbnailRequest {
        CSize page;
        CSize size;
        uint32_t color = 0;

        bool operator==(const ThumbnailRequest&) const = default;
    };

    bool HasVisibleBackground() const { return m_background && !m_background->IsTransparent(); }
    // The background, when there is one, and the objects.
    std::vector<CGfxObject*> GetElements() const;
    void LoadContent(const CFieldReader& in);
    void SaveContent(const CFieldWriter& out) const;

    GfxPageInfo m_info;
    GfxScheduleTime m_scheduleIn;
    GfxScheduleTime m_scheduleOut;
    std::unique_ptr<CGfxBackground> m_background;
    GfxObjectList m_objects;
    GfxPixels m_thumbnail;
    ThumbnailRequest m_thumbnailRequest;
    bool m_hasTickers = false;
    bool m_dirty = false;
    bool m_changed = false;
};
