#include "graphics/compositor/render/Composition.h"

#include "common/foundation/PixelBlocks.h"
#include "graphics/compositor/render/Blending.h"
#include "graphics/compositor/render/MemorySprites.h"
#include "media/core/Ffmpeg.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

CRect GetRect(const CXAVFrame& frame) {
    return {0, 0, frame.GetWidth(), frame.GetHeight()};
}

ptrdiff_t GetOffset(const CXAVFrame& frame, const CRect& area) {
    return ptrdiff_t{area.top} * frame.GetPitch() + ptrdiff_t{area.left} * 4;
}

} // namespace

bool CComposition::CreateEngines(const GpuDevicePtr& device, QString& error) {
    m_card = std::make_shared<CGRFXCard>(device);
    if (m_card->Open(CGRFXCard::Failure::ToCaller))
        return true;
    error = m_card->GetError();
    return false;
}

bool CComposition::CreateTargets(CSize size, FieldMode fieldMode) {
    m_size = size;
    const int fieldOrder = fieldMode == FieldMode::BottomFirst;
    const int fields = IsInterlaced(fieldMode) ? 2 : 1;
    m_fields.resize(fields);
    for (int index = 0; index < fields; ++index) {
        Field& field = m_fields[index];
        field.rows = {.first = fields == 1 ? 0 : (index + fieldOrder) & 1, .step = fields};
        field.size = {size.cx, field.rows.CountIn(size.cy)};
        field.target.reset();
        // Transparent: the system gives zeroed pages, and only those written take memory.
        field.memory = AllocateSystemPages<uint32_t>(static_cast<size_t>(field.size.cx) * field.size.cy);
        if (!field.memory)
            return false;
    }
    // The picture in memory is made when it is first asked for: the UYVY path never does.
    m_picture = {};
    m_pictureCoverage = {};
    return true;
}

void CComposition::DrawField(int index, std::vector<Sprite> sprites) {
    Field& field = m_fields[index];
    m_allowance = kMostPixelsWhileCardOpens;
    std::vector<DrawnSprite> gone = std::exchange(field.sprites, {});
    CAreaSet changed = std::exchange(field.pending, {});
    // Items keep their order for life, so a sprite that is still there lies between the same others.
    for (Sprite& sprite : sprites) {
        if (const auto same = std::ranges::find(gone, sprite, &DrawnSprite::sprite); same != gone.end()) {
            same->sprite.pixels = std::move(sprite.pixels);
            field.sprites.push_back(std::move(*same));
            gone.erase(same);
        } else if (const auto drawn = std::ranges::find_if(
                       gone, [&](const DrawnSprite& old) { return GotItsTexture(old.sprite, sprite); });
                   drawn != gone.end()) {
            drawn->sprite = std::move(sprite);
            field.sprites.push_back(std::move(*drawn));
            gone.erase(drawn);
        } else {
            CAreaSet coverage = sprite.GetCoverage(m_size);
            changed.Add(coverage);
            const CRect interior = sprite.GetInterior(m_size);
            field.sprites.push_back({std::move(sprite), std::move(coverage), interior});
        }
    }
    for (const DrawnSprite& old : gone)
        changed.Add(old.coverage);
    if (!changed.IsEmpty())
        Redraw(field, changed);
    // Their items may draw the next field into them.
    for (DrawnSprite& drawn : field.sprites)
        drawn.sprite.pixels.reset();
}

bool CComposition::GotItsTexture(const Sprite& before, const Sprite& now) const {
    if (before.texture || !now.texture || before.version != now.pixelsVersion || !now.LandsOnPixels(m_size))
        return false;
    Sprite withoutTexture = now;
    withoutTexture.texture.reset();
    withoutTexture.version = now.pixelsVersion;
    return withoutTexture == before;
}

void CComposition::Redraw(Field& field, const CAreaSet& areas) {
    CGpuDevice& device = *m_card->GetDevice();
    VD3D_RenderEngine& engine = m_card->GetRenderEngine();
    // Taken at the first area that the card draws: the processor's need none, and the card's opener holds the lock
    // while it opens.
    std::unique_lock lock(device, std::defer_lock);
    bool targetSet = false;
    for (const CRect& area : areas) {
        const CRect rows = field.rows.ToTarget(area);
        if (rows.IsEmpty())
            continue;
        const auto meets = [&area](const DrawnSprite& drawn) { return drawn.coverage.Intersects(area); };
        if (DrawInMemory(field, rows, meets))
            continue;
        if (!CanDrawOnCard(field, meets)) {
            m_card->OpenAside();
            field.pending.Add(area);
            continue;
        }
        if (!lock.owns_lock())
            lock.lock();
        if (!targetSet && !MoveToCard(field))
            continue;
        if (!std::exchange(targetSet, true))
            device.SetTarget(*field.target);
        device.SetClip(rows);
        auto drawn = std::ranges::find_if(field.sprites, meets);
        // A lowest sprite that covers the whole area sets each of its pixels as clearing and blending it over
        // transparency would, and saves the card a pass.
        if (drawn != field.sprites.end() && drawn->interior.Encloses(area)) {
            device.SetBlending(false);
            const bool isSet = engine.Setup(drawn->sprite, m_size, field.rows);
            isSet ? device.DrawQuad() : device.Clear();
            ++drawn;
        } else {
            device.Clear();
        }
        device.SetBlending(true);
        for (; drawn != field.sprites.end(); ++drawn) {
            if (meets(*drawn) && engine.Setup(drawn->sprite, m_size, field.rows))
                device.DrawQuad();
        }
    }
    m_redrawn.Add(areas);
}

bool CComposition::CanDrawOnCard(const Field& field, const std::function<bool(const DrawnSprite&)>& meets) const {
    return m_card->IsReady() && std::ranges::none_of(field.sprites, [&meets](const DrawnSprite& drawn) {
               return !drawn.sprite.texture && meets(drawn);
           });
}

bool CComposition::DrawInMemory(Field& field, const CRect& rows, const std::function<bool(const DrawnSprite&)>& meets) {
    std::vector<const Sprite*> sprites;
    for (const DrawnSprite& drawn : field.sprites) {
        if (meets(drawn))
            sprites.push_back(&drawn.sprite);
    }
    // Without a card the processor draws whatever it can, and while it opens what the allowance holds.
    const int64_t count = int64_t{rows.Width()} * rows.Height() * std::ssize(sprites);
    const bool isLarge = count > kMostPixelsInMemory && !m_card->HasFailed();
    if (isLarge && (m_card->IsReady() || count > m_allowance))
        return false;
    // Drawn in the field's own pixels where they lie in memory, which a sprite that cannot be drawn so leaves as they were.
    const bool inPlace = field.memory && !field.target && CRect::FromSize({}, field.size).Encloses(rows);
    if (inPlace) {
        uint32_t* const first = &field.memory[static_cast<size_t>(rows.top) * field.size.cx + rows.left];
        if (!DrawSpritesInMemory(sprites, m_size, field.rows, rows, first, field.size.cx))
            return false;
    } else if (const std::span<uint32_t> pixels = m_rows.Get(static_cast<size_t>(rows.Width()) * rows.Height());
               DrawSpritesInMemory(sprites, m_size, field.rows, rows, pixels)) {
        WriteArea(field, rows, pixels.data());
    } else {
        return false;
    }
    if (isLarge) {
        m_allowance -= count;
        m_card->OpenAside();
    }
    return true;
}

bool CComposition::MoveToCard(Field& field) {
    if (field.target)
        return true;
    GpuTexturePtr target = CGpuTexture::Create(m_card->GetDevice(), field.size);
    if (!target)
        return false;
    target->Write(target->GetRect(), field.memory.get(), ptrdiff_t{field.size.cx} * 4);
    field.target = std::move(target);
    field.memory.reset();
    return true;
}

void CComposition::WriteArea(Field& field, const CRect& rows, const uint32_t* pixels) {
    if (field.target) {
        field.target->WriteArea(rows, pixels, ptrdiff_t{rows.Width()} * 4);
        return;
    }
    const CRect part = rows.Intersected(CRect::FromSize({}, field.size));
    for (int row = part.top; row < part.bottom; ++row) {
        std::memcpy(&field.memory[static_cast<size_t>(row) * field.size.cx + part.left],
                    pixels + ptrdiff_t{row - rows.top} * rows.Width() + (part.left - rows.left),
                    static_cast<size_t>(part.Width()) * 4);
    }
}

void CComposition::CopyFromMemory(const Field& field, const CRect& part, uint8_t* first, ptrdiff_t pitch) {
    for (int row = part.top; row < part.bottom; ++row) {
        std::memcpy(first + ptrdiff_t{row - part.top} * pitch,
                    &field.memory[static_cast<size_t>(row) * field.size.cx + part.left],
                    static_cast<size_t>(part.Width()) * 4);
    }
}

bool CComposition::ReadFieldArea(int index, const CRect& area, uint32_t* pixels) const {
    const Field& field = m_fields[index];
    const ptrdiff_t pitch = ptrdiff_t{area.Width()} * 4;
    if (field.target)
        return field.target->ReadArea(area, pixels, pitch);
    const CRect part = area.Intersected(CRect::FromSize({}, field.size));
    if (!part.IsEmpty()) {
        CopyFromMemory(field, part,
                       reinterpret_cast<uint8_t*>(pixels) + ptrdiff_t{part.top - area.top} * pitch +
                           ptrdiff_t{part.left - area.left} * 4,
                       pitch);
    }
    return true;
}

bool CComposition::HoldsCardTargets() const {
    return std::ranges::any_of(m_fields, [](const Field& field) { return field.target != nullptr; });
}

void CComposition::EndFrame() {
    if (m_redrawn.IsEmpty())
        return;
    m_changes.Add(std::exchange(m_redrawn, {}));
    m_coverage = {};
    for (const Field& field : m_fields) {
        for (const DrawnSprite& drawn : field.sprites)
            m_coverage.Add(drawn.coverage);
    }
}

bool CComposition::SetupOutputPass(int field, AVColorSpace matrix) {
    const std::lock_guard lock(*m_card->GetDevice());
    return m_card->IsReady() && MoveToCard(m_fields[field]) &&
           m_card->GetConvertEngine().SetupOutputPass(*m_fields[field].target, matrix);
}

bool CComposition::MakePicture() {
    if (m_picture.IsEmpty()) {
        m_picture = CXAVFrame(m_size.cx, m_size.cy);
        if (!m_picture.IsEmpty())
            m_picture.FillTransparent();
    }
    return !m_picture.IsEmpty();
}

bool CComposition::ReadBack() {
    if (!MakePicture())
        return false;
    if (!HasChanges())
        return true;
    // Whoever was handed the picture may have kept it.
    if (av_frame_make_writable(m_picture.Get()) < 0)
        return false;
    m_pictureCoverage = m_coverage;
    // Fields in memory alone need no lock of the card's, which its opener may hold.
    std::unique_lock lock(*m_card->GetDevice(), std::defer_lock);
    if (HoldsCardTargets())
        lock.lock();
    return std::ranges::all_of(TakeChanges(), [this](const CRect& area) {
        return std::ranges::all_of(m_fields, [&](const Field& field) { return ReadField(field, area); });
    });
}

// Each of the field's rows goes to its own row of the picture.
bool CComposition::ReadField(const Field& field, const CRect& area) {
    const CRect rows = field.rows.ToTarget(area);
    if (rows.IsEmpty())
        return true;
    const ptrdiff_t pitch = m_picture.GetPitch();
    uint8_t* const first = m_picture.GetData() + field.rows.first * pitch;
    if (field.target)
        return field.target->Read(rows, first, field.rows.step * pitch);
    const CRect part = rows.Intersected(CRect::FromSize({}, field.size));
    if (!part.IsEmpty())
        CopyFromMemory(field, part, first + ptrdiff_t{part.top} * field.rows.step * pitch + ptrdiff_t{part.left} * 4,
                       field.rows.step * pitch);
    return true;
}

void CComposition::BlendIntoFrame(CXAVFrame& frame) const {
    for (const CRect& covered : m_pictureCoverage) {
        const CRect area = covered.Intersected(GetRect(frame));
        BlendPremultiplied32(frame.GetData() + GetOffset(frame, area), frame.GetPitch(),
                             m_picture.GetData() + GetOffset(m_picture, area), m_picture.GetPitch(), area.Width(),
                             area.Height());
    }
}

void CComposition::CopyIntoFrame(CXAVFrame& frame) const {
    if (frame.GetWidth() / 2 == m_size.cx) {
        Blit32Double(frame.GetData(), frame.GetPitch(), m_picture.GetData(), m_picture.GetPitch(),
                     ptrdiff_t{m_size.cx} * 4, std::min(m_size.cy, frame.GetHeight() / 2));
        return;
    }
    const CRect area = GetRect(m_picture).Intersected(GetRect(frame));
    BlitRect(frame.GetData(), frame.GetPitch(), m_picture.GetData(), m_picture.GetPitch(), ptrdiff_t{area.Width()} * 4,
             area.Height());
}
