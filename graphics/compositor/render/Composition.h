#pragma once

#include "graphics/compositor/render/GRFXCard.h"
#include "graphics/compositor/render/ScratchPixels.h"
#include "platform/system/HeapPolicy.h"

#include <functional>
#include <memory>

// The graphics of one frame, over transparency. It is kept from frame to frame, and only the areas whose sprites have
// changed are drawn again. Each field's pixels are held in memory, where only the rows that graphics have covered take
// room, until the card first draws into that field or converts it; from then on the card holds them.
//
// The card may be closed: an area larger than the processor usually draws is then drawn on the processor all the same,
// within an allowance for each field, and the card is opened aside; an area beyond that allowance, or that only the
// card can draw, keeps its earlier pixels and is drawn at the first field after the card has opened. The composition
// never waits for the card to open, nor takes its lock before. For one thread at a time.
class CComposition {
public:
    // Sprite pixels for each area, about a crawl's band over its bar at 1080p: the processor takes 3 to 4 ns for each,
    // on the thread that composes, where a larger area, a page pushed across the frame, is left to the card's threads.
    static constexpr int64_t kMostPixelsInMemory = 1 << 18;
    // While the card opens, the processor also draws larger areas, up to this many sprite pixels in each field, 6 to
    // 8 ms at most: so a still that needs the card only for its size, such as a band of 1920 x 90 rows of a 1080i
    // field under the four sprites of a news channel's pages, shows at once rather than after the opening. Anything
    // more waits for the card.
    static constexpr int64_t kMostPixelsWhileCardOpens = 1 << 21;

    CComposition() = default;
    explicit CComposition(GRFXCardPtr card) : m_card(std::move(card)) {}

    // Gives the composition a card of its own on the device, opened now. False, with the reason for the caller to tell,
    // where it fails.
    bool CreateEngines(const GpuDevicePtr& device, QString& error);
    bool CreateTargets(CSize size, FieldMode fieldMode);
    CGRFXCard& GetCard() const { return *m_card; }
    // Only once the card is open.
    VD3D_ConvertEngine& GetConvertEngine() { return m_card->GetConvertEngine(); }

    // Draws field 0, which is all of a progressive frame, or field 1. The sprites run from bottom to top.
    void DrawField(int index, std::vector<Sprite> sprites);
    // Completes the frame, weaving its fields.
    void EndFrame();

    // One for a progressive frame, two for an interlaced one.
    int GetFieldCount() const { return static_cast<int>(m_fields.size()); }
    FieldRows GetFieldRows(int field) const { return m_fields[field].rows; }
    // Binds a field's target, which holds its rows alone, for the convert engine's output pass, moving the field's
    // pixels to the card first. False where that pass cannot be had.
    bool SetupOutputPass(int field, AVColorSpace matrix);
    // Reads an area of the field's rows into `pixels`, which hold the area alone. False when the device has failed.
    bool ReadFieldArea(int field, const CRect& area, uint32_t* pixels) const;
    // The field's pixels while they are held in memory, a row of GetSize().cx pixels after the other; else null.
    const uint32_t* FindFieldPixels(int field) const { return m_fields[field].memory.get(); }
    CSize GetSize() const { return m_size; }
    // Whether any field's pixels are held on the card.
    bool HoldsCardTargets() const;
    // Everything outside is transparent.
    const CAreaSet& GetCoverage() const { return m_coverage; }
    // What has changed since the last call.
    CAreaSet TakeChanges() { return std::exchange(m_changes, {}); }
    const CAreaSet& GetChanges() const { return m_changes; }
    bool HasChanges() const { return !m_changes.IsEmpty(); }

    // The picture in memory, all transparent at first, is made when it is first needed: the UYVY path never needs it.
    // False when it cannot be had.
    bool MakePicture();
    // Takes the changes into that picture. False when the device has failed or there is no picture.
    bool ReadBack();
    // The rest use only that picture, and need MakePicture or ReadBack first.
    const CXAVFrame& GetPicture() const { return m_picture; }
    // Both are cut to the BGRA frame. The copy is doubled in both directions for a frame of twice the width.
    void BlendIntoFrame(CXAVFrame& frame) const;
    void CopyIntoFrame(CXAVFrame& frame) const;

private:
    struct DrawnSprite {
        Sprite sprite;
        CAreaSet coverage;
        CRect interior;
    };
    // The field's pixels hold only its own rows: every other row of an interlaced frame, from its first row on. They
    // lie in `memory`, zeroed by the system as each page is first written, or, once the card has drawn into the field,
    // in `target` alone.
    struct Field {
        CSize size;
        GpuTexturePtr target;
        SystemPagesPtr<uint32_t> memory;
        FieldRows rows;
        std::vector<DrawnSprite> sprites;
        CAreaSet pending; // left for the card, which was not open
    };

    // The sprite shows the same pixels as before, now from the texture made of them, and its texels land on pixels,
    // where the processor drew them as the card does, to the bit: what it drew stays, and the card draws it only
    // where something else changes there.
    bool GotItsTexture(const Sprite& before, const Sprite& now) const;
    void Redraw(Field& field, const CAreaSet& areas);
    // Whether the card is open, and holds the textures of the sprites that meet the area.
    bool CanDrawOnCard(const Field& field, const std::function<bool(const DrawnSprite&)>& meets) const;
    // Draws the sprites that meet an area of the target on the processor and writes them to the target, where they
    // can be drawn so: where they are few, or within the field's allowance while the card opens.
    bool DrawInMemory(Field& field, const CRect& rows, const std::function<bool(const DrawnSprite&)>& meets);
    bool ReadField(const Field& field, const CRect& area);
    // Gives the field a target on the card holding its pixels, and lets go of them in memory. False when the device
    // has failed.
    bool MoveToCard(Field& field);
    // The pixels hold the rows of the area alone.
    void WriteArea(Field& field, const CRect& rows, const uint32_t* pixels);
    // The part's pixels in memory, from its first pixel on in `first`, a row at each `pitch` bytes.
    static void CopyFromMemory(const Field& field, const CRect& part, uint8_t* first, ptrdiff_t pitch);

    GRFXCardPtr m_card = std::make_shared<CGRFXCard>();

    CSize m_size;
    std::vector<Field> m_fields;
    CAreaSet m_redrawn; // in this frame
    CAreaSet m_changes;
    CAreaSet m_coverage;

    CScratchPixels m_rows;   // drawn in memory
    int64_t m_allowance = 0; // of the field being drawn, for larger areas while the card opens

    CXAVFrame m_picture;
    CAreaSet m_pictureCoverage;
};
