#include "graphics/compositor/render/Composition.h"

#include "common/foundation/PixelBlocks.h"
#include "graphics/compositor/render/Blending.h"
#include "media/core/Ffmpeg.h"

namespace {

GpuTexturePtr CreateTransparentTarget(const GpuDevicePtr& device, CSize size) {
    const GpuTexturePtr target = CGpuTexture::Create(device, size);
    if (target)
        target->Clear();
    return target;
}

CRect GetRect(const CXAVFrame& frame) {
    return {0, 0, frame.GetWidth(), frame.GetHeight()};
}

ptrdiff_t GetOffset(const CXAVFrame& frame, const CRect& area) {
    return ptrdiff_t{area.top} * frame.GetPitch() + ptrdiff_t{area.left} * 4;
}

} // namespace

bool CComposition::CreateEngines(const GpuDevicePtr& device, QString& error) {
    m_device = device;
    if (!m_renderEngine.Create(device, error))
        error = "Render engine creation failed.\n" + error;
    else if (!m_convertEngine.Create(device, error))
        error = "Conversion engine creation failed.\n" + error;
    else
        return true;
    return false;
}

bool CComposition::CreateTargets(CSize size, FieldMode fieldMode) {
    m_size = size;
    m_fieldOrder = fieldMode == FieldMode::BottomFirst;
    m_fields.resize(IsInterlaced(fieldMode) ? 2 : 1);
    for (Field& field : m_fields) {
        field.target = CreateTransparentTarget(m_device, size);
        if (!field.target)
            return false;
    }
    if (IsInterlaced(fieldMode) && !(m_woven = CreateTransparentTarget(m_device, size)))
        return false;
    m_picture = CXAVFrame(size.cx, size.cy);
    if (!m_picture.IsEmpty())
        m_picture.FillTransparent();
    return !m_picture.IsEmpty();
}

void CComposition::WarmUp() {
    Sprite speck{.texture = CreateTransparentTarget(m_device, {3, 3}), .world = ScalingMatrix(0.01f, 0.01f, 1)};
    if (!speck.texture)
        return;
    speck.ink.Add(speck.texture->GetRect());
    DrawField(0, {speck});
    DrawField(0, {});
    EndFrame();
}

void CComposition::DrawField(int index, std::vector<Sprite> sprites) {
    Field& field = m_fields[index];
    std::vector<DrawnSprite> gone = std::exchange(field.sprites, {});
    CAreaSet changed;
    // Items keep their order for life, so a sprite that is still there lies between the same others.
    for (Sprite& sprite : sprites) {
        if (const auto same = std::ranges::find(gone, sprite, &DrawnSprite::sprite); same != gone.end()) {
            field.sprites.push_back(std::move(*same));
            gone.erase(same);
        } else {
            CAreaSet coverage = sprite.GetCoverage(m_size);
            changed.Add(coverage);
            field.sprites.push_back({std::move(sprite), std::move(coverage)});
        }
    }
    for (const DrawnSprite& old : gone)
        changed.Add(old.coverage);
    if (!changed.IsEmpty())
        Redraw(field, changed);
}

void CComposition::Redraw(Field& field, const CAreaSet& areas) {
    const std::lock_guard lock(*m_device);
    m_device->SetTarget(*field.target);
    m_device->SetBlending(true);
    for (const CRect& area : areas) {
        m_device->SetClip(area);
        m_device->Clear();
        for (const auto& [sprite, coverage] : field.sprites) {
            if (coverage.Intersects(area) && m_renderEngine.Setup(sprite, m_size))
                m_device->DrawQuad();
        }
    }
    m_redrawn.Add(areas);
}

void CComposition::EndFrame() {
    if (m_redrawn.IsEmpty())
        return;
    if (m_woven) {
        const std::lock_guard lock(*m_device);
        m_device->SetTarget(*m_woven);
        m_convertEngine.SetupWeavePass(m_fieldOrder, *m_fields[0].target, *m_fields[1].target);
        for (const CRect& area : m_redrawn) {
            m_device->SetClip(area);
            m_device->DrawQuad();
        }
    }
    m_changes.Add(std::exchange(m_redrawn, {}));
    m_coverage = {};
    for (const Field& field : m_fields) {
        for (const DrawnSprite& drawn : field.sprites)
            m_coverage.Add(drawn.coverage);
    }
}

bool CComposition::ReadBack() {
    if (!HasChanges())
        return true;
    // Whoever was handed the picture may have kept it.
    if (av_frame_make_writable(m_picture.Get()) < 0)
        return false;
    m_pictureCoverage = m_coverage;
    const std::lock_guard lock(*m_device);
    return std::ranges::all_of(TakeChanges(), [this](const CRect& area) {
        return GetTexture().Read(area, m_picture.GetData(), m_picture.GetPitch());
    });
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
