#include "graphics/compositor/render/UyvyPipeline.h"

#include "common/foundation/PixelBlocks.h"
#include "graphics/compositor/render/Blending.h"
#include "graphics/compositor/render/FillAndKey.h"
#include "media/core/Ffmpeg.h"

#include <ranges>

namespace {

bool IsUyvy(const CXAVFrame& frame) {
    return !frame.IsEmpty() && frame.GetFormat() == AV_PIX_FMT_UYVY422;
}

bool HaveSameSize(const CXAVFrame& a, const CXAVFrame& b) {
    return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight();
}

AVColorSpace GetMatrixOfSize(CSize size) {
    // Without pixels: a frame that states no matrix has that of its size.
    CXAVFrame frame;
    frame.Get()->width = size.cx;
    frame.Get()->height = size.cy;
    return frame.GetColorMatrix();
}

} // namespace

bool CUyvyPipeline::Create(CSize size) {
    m_width = size.cx & ~1;
    m_matrix = GetMatrixOfSize(size);
    m_toYuv = VD3D_ConvertEngine::GetRgbToYuv(m_matrix);
    m_targets.assign(m_composition.GetFieldCount(), {});
    for (int field = 0; field < std::ssize(m_targets); ++field)
        m_targets[field].texels = {size.cx / 2, m_composition.GetFieldRows(field).CountIn(size.cy)};
    // Only the rows that graphics have covered take memory: nothing else is read.
    const size_t bytes = static_cast<size_t>(GetPitch()) * size.cy;
    m_fill = AllocateSystemPages<uint8_t>(bytes);
    m_key = AllocateSystemPages<uint8_t>(bytes);
    m_input = {};
    return m_fill && m_key;
}

bool CUyvyPipeline::SetInput(const CXAVFrame& frame) {
    m_input = IsUyvy(frame) ? frame : CXAVFrame();
    return IsUyvy(frame);
}

bool CUyvyPipeline::ConvertToUYVY() {
    if (!m_composition.HasChanges())
        return true;
    CGRFXCard& card = m_composition.GetCard();
    if (!card.IsReady() && NeedsCard(m_composition.GetChanges())) {
        // The changes wait in the composition, and the keyer keeps the graphics it has, until the card is open.
        card.OpenAside();
        return true;
    }
    CGpuDevice& device = *card.GetDevice();
    // Taken at the first area that the card converts: the processor's need none, and the card's opener holds the lock
    // while it opens.
    std::unique_lock lock(device, std::defer_lock);
    CAreaSet converted;
    for (const CRect& area : m_composition.TakeChanges())
        converted.Add(ToTexels(area));
    // Each field is converted from its own target, where all the rows that are read are its own.
    std::vector<std::pair<int, CRect>> onCard;
    for (int field = 0; field < std::ssize(m_targets); ++field) {
        FieldTargets& targets = m_targets[field];
        const CRect texels = CRect::FromSize({0, 0}, targets.texels);
        for (const CRect& area : converted) {
            const CRect rows = m_composition.GetFieldRows(field).ToTarget(area).Intersected(texels);
            if (rows.IsEmpty() || ConvertInMemory(field, rows))
                continue;
            if (!lock.owns_lock())
                lock.lock();
            if (!MakeCardTargets(targets))
                return false;
            if (onCard.empty() || onCard.back().first != field) {
                device.SetTarget(*m_targets[field].fill, m_targets[field].key.get());
                if (!m_composition.SetupOutputPass(field, m_matrix))
                    return false;
            }
            device.SetClip(rows);
            device.DrawQuad();
            onCard.emplace_back(field, rows);
        }
    }
    m_coverage = m_composition.GetCoverage();
    return std::ranges::all_of(onCard, [this](const auto& part) { return ReadField(part.first, part.second); });
}

CRect CUyvyPipeline::ToTexels(const CRect& area) {
    return {area.left / 2, area.top, area.right / 2, area.bottom};
}

bool CUyvyPipeline::IsLarge(const CRect& rows) const {
    // Without a card the processor converts whatever changes.
    return int64_t{rows.Width()} * rows.Height() > m_mostTexelsInMemory && !m_composition.GetCard().HasFailed();
}

bool CUyvyPipeline::FitsInMemory(const CRect& rows) const {
    // A larger area while the card opens: NeedsCard has found that the field's allowance holds it.
    return !IsLarge(rows) ||
           (!m_composition.GetCard().IsReady() && int64_t{rows.Width()} * rows.Height() <= kMostTexelsWhileCardOpens);
}

bool CUyvyPipeline::NeedsCard(const CAreaSet& changes) const {
    return std::ranges::any_of(std::views::iota(0, m_composition.GetFieldCount()), [&](int field) {
        const CRect texels = CRect::FromSize({0, 0}, m_targets[field].texels);
        int64_t large = 0;
        for (const CRect& area : changes) {
            const CRect rows = m_composition.GetFieldRows(field).ToTarget(ToTexels(area)).Intersected(texels);
            if (IsLarge(rows))
                large += int64_t{rows.Width()} * rows.Height();
        }
        return large > kMostTexelsWhileCardOpens;
    });
}

bool CUyvyPipeline::ConvertInMemory(int field, const CRect& rows) {
    if (!FitsInMemory(rows))
        return false;
    const CRect pixels{2 * rows.left, rows.top, 2 * rows.right, rows.bottom};
    // The field's own pixels where they lie in memory; else a copy of the area from the card.
    const uint32_t* source = m_composition.FindFieldPixels(field);
    ptrdiff_t stride = m_composition.GetSize().cx;
    if (source) {
        source += ptrdiff_t{pixels.top} * stride + pixels.left;
    } else {
        uint32_t* const read = m_pixels.Get(static_cast<size_t>(pixels.Width()) * pixels.Height()).data();
        // Where the device has failed, the card's pass says so.
        if (!m_composition.ReadFieldArea(field, pixels, read))
            return false;
        source = read;
        stride = pixels.Width();
    }
    const FieldRows fieldRows = m_composition.GetFieldRows(field);
    for (int row = rows.top; row < rows.bottom; ++row) {
        const ptrdiff_t at =
            (fieldRows.first + ptrdiff_t{row} * fieldRows.step) * GetPitch() + ptrdiff_t{rows.left} * 4;
        ConvertToFillAndKey(source + (row - rows.top) * stride, rows.Width(), m_toYuv, &m_fill[at], &m_key[at]);
    }
    return true;
}

bool CUyvyPipeline::MakeCardTargets(FieldTargets& targets) const {
    const GpuDevicePtr& device = m_composition.GetCard().GetDevice();
    for (GpuTexturePtr* target : {&targets.fill, &targets.key}) {
        if (!*target)
            *target = CGpuTexture::Create(device, targets.texels);
        if (!*target)
            return false;
    }
    return true;
}

bool CUyvyPipeline::HoldsCardTargets() const {
    return std::ranges::any_of(m_targets, [](const FieldTargets& targets) { return targets.fill || targets.key; });
}

// Each of the field's rows goes to its own row in memory.
bool CUyvyPipeline::ReadField(int field, const CRect& rows) const {
    const FieldRows fieldRows = m_composition.GetFieldRows(field);
    const ptrdiff_t first = fieldRows.first * GetPitch();
    const ptrdiff_t pitch = fieldRows.step * GetPitch();
    return m_targets[field].fill->Read(rows, &m_fill[first], pitch) &&
           m_targets[field].key->Read(rows, &m_key[first], pitch);
}

void CUyvyPipeline::DropGraphics() {
    m_coverage = {};
}

bool CUyvyPipeline::ReadOutput(CXAVFrame& destination, CXKeptAreas* kept) const {
    if (!IsUyvy(destination))
        return false;
    const CXAVFrame& video = m_input;
    if (video.IsEmpty() || !HaveSameSize(destination, video)) {
        destination.FillBlack();
    } else if (m_coverage.IsEmpty()) {
        CXAVFrame shared = video;
        shared.SetFieldMode(destination.GetFieldMode());
        shared.SetSampleAspect(destination.GetSampleAspect());
        destination = std::move(shared);
        return true;
    }
    // The picture may be the destination itself, to be keyed in place.
    const bool inPlace = !video.IsEmpty() && video.GetData() == destination.GetData();
    if (!video.IsEmpty() && !inPlace) {
        const int pairs = std::min(destination.GetWidth(), video.GetWidth()) / 2;
        BlitRect(destination.GetData(), destination.GetPitch(), video.GetData(), video.GetPitch(), ptrdiff_t{pairs} * 4,
                 std::min(destination.GetHeight(), video.GetHeight()));
    }
    KeyGraphics(destination, inPlace ? kept : nullptr);
    return true;
}

// The covered areas do not overlap, so each one is kept as it is keyed: none has been written when it is kept.
void CUyvyPipeline::KeyGraphics(CXAVFrame& frame, CXKeptAreas* kept) const {
    const int width = std::min(frame.GetWidth() & ~1, m_width);
    for (const CRect& covered : m_coverage) {
        const CRect area = covered.Intersected({0, 0, width, frame.GetHeight()});
        if (area.IsEmpty())
            continue;
        const ptrdiff_t samples = ptrdiff_t{area.Width()} * 2;
        uint8_t* kepts = kept ? kept->Reserve(frame, area.left, area.top, area.Width(), area.Height()) : nullptr;
        const auto rowAt = [&](ptrdiff_t row) {
            const ptrdiff_t at = row * GetPitch() + area.left * 2;
            return KeyedRow{.video = frame.GetData() + row * frame.GetPitch() + area.left * 2,
                            .fill = &m_fill[at],
                            .key = &m_key[at]};
        };
        for (ptrdiff_t row = area.top; row < area.bottom; ++row) {
            KeyedRow keyed = rowAt(row);
            if (row + 1 < area.bottom) {
                const KeyedRow next = rowAt(row + 1);
                keyed.nextVideo = next.video;
                keyed.nextFill = next.fill;
                keyed.nextKey = next.key;
            }
            keyed.kept = kepts ? kepts + (row - area.top) * samples : nullptr;
            KeyOverVideo(keyed, static_cast<int>(samples));
        }
    }
}
