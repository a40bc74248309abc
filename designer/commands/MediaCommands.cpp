#include "designer/commands/CommandWork.h"
#include "graphics/objects/GfxClip.h"
#include "graphics/objects/GfxKxa.h"
#include "graphics/objects/GfxLive.h"

namespace {

// Applies the masked values of a record to one object, and remembers whether any was new to it.
template <class Object>
class CMaskedEdit {
public:
    CMaskedEdit(Object& object, const ChangeMasks& masks) : m_object(object), m_masks(masks) {}

    CMaskedEdit& Value(uint32_t bits, auto getter, auto setter, const auto& value) {
        m_changed |= m_masks.Has(bits) && Commands::Assign(m_object, getter, setter, value);
        return *this;
    }

    CMaskedEdit& Record(auto getter, auto setter, const auto& edit) {
        m_changed |= Commands::EditRecord(m_object, getter, setter, edit);
        return *this;
    }

    bool HasChanged() const { return m_changed; }

private:
    Object& m_object;
    const ChangeMasks& m_masks;
    bool m_changed = false;
};

} // namespace

bool Commands::Crop(CDesignPage& page, const CropParams& params) {
    if (params.entry < 0 || params.entry >= page.GetSelection().GetCount())
        return false;
    page.GetSelection().GetAt(params.entry)->SetCropRect(params.crop);
    return true;
}

bool Commands::SetAnimation(CDesignPage& page, const AnimParams& params) {
    const auto edit = [&](GfxKxaSettings& settings) {
        params.Apply(AnimParams::kPlayFlag, settings.playFlag, params.playFlag);
        params.Apply(AnimParams::kLoopFlags, settings.loopFlags, params.loopFlags);
        params.Apply(AnimParams::kLoopCount, settings.loopCount, params.loopCount);
    };
    return EditSelected<CGfxKxa>(page, [&](CGfxKxa& animation) {
        return CMaskedEdit(animation, params)
            .Value(AnimParams::kFile, &CGfxKxa::GetFile, &CGfxKxa::SetFile, params.file)
            .Record(&CGfxKxa::GetSettings, &CGfxKxa::SetSettings, edit)
            .HasChanged();
    });
}

bool Commands::SetClip(CDesignPage& page, const ClipParams& params) {
    const auto edit = [&](GfxClipSettings& settings) {
        params.Apply(ClipParams::kLoopFlags, settings.loopFlags, params.loopFlags);
        params.Apply(ClipParams::kPositions, settings.clipStart, params.positions.clipStart);
        params.Apply(ClipParams::kPositions, settings.clipEnd, params.positions.clipEnd);
        params.Apply(ClipParams::kPositions, settings.loopStart, params.positions.loopStart);
        params.Apply(ClipParams::kPositions, settings.loopEnd, params.positions.loopEnd);
    };
    return EditSelected<CGfxClip>(page, [&](CGfxClip& clip) {
        return CMaskedEdit(clip, params)
            .Value(ClipParams::kFile, &CGfxClip::GetFile, &CGfxClip::SetFile, params.file)
            .Value(ClipParams::kDisplayFlags, &CGfxClip::GetDisplayFlags, &CGfxClip::SetDisplayFlags,
                   params.displayFlags)
            .Record(&CGfxClip::GetSettings, &CGfxClip::SetSettings, edit)
            .HasChanged();
    });
}

bool Commands::SetLive(CDesignPage& page, const LiveParams& params) {
    const auto edit = [&](GfxCrop& crop) {
        params.Apply(LiveParams::kCropLeft, crop.left, params.crop.left);
        params.Apply(LiveParams::kCropTop, crop.top, params.crop.top);
        params.Apply(LiveParams::kCropRight, crop.right, params.crop.right);
        params.Apply(LiveParams::kCropBottom, crop.bottom, params.crop.bottom);
    };
    return EditSelected<CGfxLive>(page, [&](CGfxLive& live) {
        return CMaskedEdit(live, params)
            .Value(LiveParams::kInput, &CGfxLive::GetInput, &CGfxLive::SetInput, params.input)
            .Value(LiveParams::kDisplayFlags, &CGfxLive::GetDisplayFlags, &CGfxLive::SetDisplayFlags,
                   params.displayFlags)
            .Value(LiveParams::kRotation, &CGfxLive::GetRotation, &CGfxLive::SetRotation, params.rotation)
            .Record(&CGfxLive::GetSourceCrop, &CGfxLive::SetSourceCrop, edit)
            .HasChanged();
    });
}

bool Commands::SetAnalogClock(CDesignPage& page, const AClockParams& params) {
    return EditSelected<CGfxClock>(page, [&](CGfxClock& clock) {
        bool changed = false;
        for (const CGfxClock::Hand which : {CGfxClock::kSeconds, CGfxClock::kMinutes, CGfxClock::kHours}) {
            GfxClockHand hand = clock.GetHand(which);
            params.Apply(AClockParams::kFile << which, hand.file, params.files[which]);
            params.Apply(AClockParams::kOn << which, hand.on, params.on[which]);
            if (hand != clock.GetHand(which)) {
                clock.SetHand(which, hand);
                changed = true;
            }
        }
        return changed;
    });
}

bool Commands::SetImage(CDesignPage& page, const ImageParams& params) {
    constexpr uint32_t kTemplateBits = ImageParams::kSourceType | ImageParams::kFile;
    return EditSelected<CGfxImage>(page, [&](CGfxImage& image) {
        return CMaskedEdit(image, params)
            .Value(ImageParams::kFile, &CGfxImage::GetFile, &CGfxImage::SetFile, params.file)
            .Value(ImageParams::kSourceType, &CGfxImage::GetSourceType, &CGfxImage::SetSourceType, params.sourceType)
            .Value(kTemplateBits, &CGfxImage::GetTemplate, &CGfxImage::SetTemplate, params.templateText)
            .Value(ImageParams::kStay, &CGfxImage::GetStay, &CGfxImage::SetStay, params.stay)
            .HasChanged();
    });
}
