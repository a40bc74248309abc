#pragma once

#include "graphics/objects/GfxElement.h"
#include "graphics/objects/GfxObjectType.h"
#include "graphics/objects/GfxPixels.h"
#include "graphics/objects/GfxTimeline.h"

#include <QStringList>
#include <memory>
#include <optional>

class CStorageNode;
class CXmlNode;

// Never 0. Any thread.
uint32_t GenerateRandomId();

// A drawing object of a page.
class CGfxObject : public CGfxElement {
public:
    // The one flag in use: the designer leaves the object out of moves.
    static constexpr uint32_t kPositionLocked = 1;

    GfxObjectType GetType() const { return m_type; }
    // What render commands address. Random for an object made in the designer, else 0 until loaded.
    uint32_t GetId() const { return m_id; }
    void SetId(uint32_t id) { m_id = id; }
    void SetFlags(uint32_t set, uint32_t clear);
    bool IsLocked() const { return m_flags & kPositionLocked; }

    // Null when the object has none.
    const CGfxTimeline* GetEntryTimeline() const { return m_entry ? &*m_entry : nullptr; }
    const CGfxTimeline* GetExitTimeline() const { return m_exit ? &*m_exit : nullptr; }
    void SetExitTimeline(const std::optional<CGfxTimeline>& timeline) { Change(m_exit, timeline); }

    // Copies what the two kinds have in common, but neither the identifier nor the flags.
    virtual void CopyFrom(const CGfxObject& other);
    virtual std::unique_ptr<CGfxObject> Clone() const;
    // Makes a copy stand for its source, as undo needs: takes identifier and flags, those of children too.
    virtual void CopyIdentityFrom(const CGfxObject& other);

    // `folder` is that of the page file, against which file references are stored and repaired; it may be empty.
    void LoadNode(const CStorageNode& node, const QString& folder);
    void SaveNode(CStorageNode& node, const QString& folder) const;
    void LoadXml(const CXmlNode& element, const QString& folder);
    void SaveXml(CXmlNode& element, const QString& folder) const;
    // The same for either form.
    virtual void Load(const CFieldReader& in);
    virtual void Save(const CFieldWriter& out) const;

    virtual void ScaleAround(double sx, double sy, GfxPointF origin);
    CRect GetDrawRect() const { return RectFToRect(GetDrawBounds()); }

    // As the editor shows the object.
    virtual void Draw(GfxGraphics* graphics) { Paint(graphics); }
    // As it goes on air; nothing for an object whose picture the compositor produces.
    virtual void DrawStatic(GfxGraphics* graphics) { Draw(graphics); }
    // Clears the pixels and draws into them, moved by (dx, dy).
    void DrawStaticToPixels(const GfxPixelView& target, float dx, float dy);

    // Texts that bear the tag take the value as their text.
    virtual void SetTagValue(const QString& /*name*/, const QString& /*value*/) {}
    // Appends the tagged objects and their tags to whichever list is given.
    virtual void CollectTagged(std::vector<CGfxObject*>* objects, QStringList* names);

    // Only clips and live windows have a crop; the others answer false.
    virtual bool GetCropRect(GfxCrop& /*crop*/) const { return false; }
    virtual bool SetCropRect(const GfxCrop& /*crop*/) { return false; }

protected:
    explicit CGfxObject(GfxObjectType type);

    // The other object as this one's class, or null when it is of another kind.
    template <class Object>
    const Object* SameKind(const CGfxObject& other) const {
        return other.m_type == m_type ? static_cast<const Object*>(&other) : nullptr;
    }
    bool HasTag(const QString& name) const { return !m_tag.isEmpty() && m_tag == name; }

private:
    GfxObjectType m_type;
    uint32_t m_id;
    uint32_t m_flags = 0;
    std::optional<CGfxTimeline> m_entry;
    std::optional<CGfxTimeline> m_exit;
};

// An object that shows a picture in its rectangle and has neither outline nor shadow.
class CGfxPictureObject : public CGfxObject {
public:
    GfxRectF GetShapeBounds() const override { return m_rect; }
    GfxRectF GetOutlineBounds() const override { return m_rect; }
    GfxRectF GetVisualBounds() const override { return m_rect; }

protected:
    using CGfxObject::CGfxObject;
};
