#pragma once

#include "media/core/VideoStandard.h"
#include "media/core/XFrameScaler.h"
#include "media/core/XKeptAreas.h"
#include "media/player/XEntryFeed.h"

enum VideoFlag : unsigned {
    // The clip's field order is matched to the output's (neither bit), swapped, or left as it is.
    kVideoFieldsMask = 0x3,
    kVideoFieldsSwap = 0x1,
    kVideoFieldsOff = 0x3,
    // Standard definition enlarged into interlaced HD is scaled field by field even where it says it is progressive
    // (interlaced pictures always are).
    kVideoSdToHdByField = 0x4,
    // Pictures fill the frame, whatever their own aspect.
    kVideoOutputAspect = 0x10,
};

// The part of the frame that the picture takes, in fractions of the frame. Left and top move it from the centre.
struct VideoRect {
    float left = 0;
    float top = 0;
    float horizontalScale = 1;
    float verticalScale = 1;

    bool operator==(const VideoRect&) const = default;
};

struct VideoOptions {
    unsigned flags = 0;
    VideoRect rect;
    unsigned scalerFlags = kDefaultScalerFlags;

    bool operator==(const VideoOptions&) const = default;
};

// Turns what the feeds give into frames of the output's standard and pixel format. For one thread.
class CPictureFitter {
public:
    // `writes` tells the scale, and the fill of the borders beside a picture, how the frames it draws are used: read at
    // once, or later (LineWrites); `ownScale`, whether our own scale shares its lines out (OwnScaleThreads).
    CPictureFitter(const VideoStandard& standard, AVPixelFormat format, LineWrites writes = LineWrites::Cached,
                   OwnScaleThreads ownScale = OwnScaleThreads::Shared);

    // The frame stays valid until the next call. A held picture follows changes of the options too. Called once a frame:
    // the frames that the fitter keeps for reuse go once it has made none for a second's frames, as where the clip's
    // frames pass through it as they are.
    const CXAVFrame& Fit(FeedFrame frame, const VideoOptions& options);
    // Hands over the last fitted picture, which then belongs to the caller alone and may be written, where `shown`
    // holds its pixels and the fitter need not keep it: it is black, or was drawn for a new source, after another new
    // source, so the next frame is unlikely to hold it. Empty where it is kept. A held frame after it is drawn again
    // from its source. A source of the output's kind that fills the frame is the fitted picture itself; it is handed
    // over only where the fitter and `shown` hold the only references to its pixels, and then GetKeptAreas asks for
    // what is written into it.
    CXAVFrame TakePicture(const CXAVFrame& shown);
    // Where the picture last taken holds the source's own pixels: whoever writes into it keeps here first each area
    // that it writes, so that the source can be shown clean again, held or repeated. Null otherwise. Valid until the
    // next call of Fit.
    CXKeptAreas* GetKeptAreas() { return m_lastTakenIsSource ? &m_kept : nullptr; }
    // A frame of the output's kind whose pixels are not initialised.
    CXAVFrame NewFrame();
    // Whether the picture, with these options, would take the whole frame at its own size.
    bool PlacesWhole(const CXAVFrame& picture, const VideoOptions& options) const;
    // Whether the picture, with these options, would take the whole frame, at its own size or scaled.
    bool FillsFrame(const CXAVFrame& picture, const VideoOptions& options) const;
    // Draws the frame's pictures into the target, a frame of the output's kind, as Fit would draw them with these
    // options, and keeps none of them: the last result of Fit is forgotten too. False where there is no picture to
    // draw or the first one fails.
    bool DrawInto(CXAVFrame& target, FeedFrame frame, const VideoOptions& options);
    // Draws one progressive picture that fills the frame into the lines of one field of the target, an interlaced frame
    // of the output's kind, as DrawInto draws each picture of a frame with two, and leaves the other lines. False where
    // the picture is not of that kind, the frame is not interlaced or the options move its fields, or the drawing fails.
    bool DrawFieldInto(CXAVFrame& target, const CXAVFrame& picture, bool topField, const VideoOptions& options);

private:
    struct Area {
        int x;
        int y;
        int width;
        int height;

        bool operator==(const Area&) const = default;
    };

    struct FieldPlan {
        FieldScaling scaling = FieldScaling::WholeFrame;
        // Moving the picture one line down makes each field the other one.
        bool shiftDown = false;

        bool operator==(const FieldPlan&) const = default;
    };

    // Where a picture is drawn: over the whole frame, into its place in the frame, or aside and then copied there.
    enum class Canvas { Frame, Place, Aside };

    Area PlaceOf(const CXAVFrame& picture, const VideoOptions& options) const;
    FieldPlan PlanFields(const FeedFrame& frame, unsigned flags) const;
    bool Draw(CXAVFrame& target);
    bool DrawPicture(CXAVFrame& target, const CXAVFrame& picture);
    bool DrawsFieldsAlone(const CXAVFrame& earlier, const CXAVFrame& later) const;
    bool DrawFields(CXAVFrame& target, bool topFirst);
    Canvas CanvasFor(const CXAVFrame& inPlace, const CXAVFrame& picture, const Area& area) const;
    CXAVFrame& ScaledOf(const Area& area, const CXAVFrame& target);
    CXAVFrame AreaOf(const CXAVFrame& target, const Area& area) const;
    void FillBlackAround(CXAVFrame& target, const Area& area) const;
    void CopyScaled(CXAVFrame& target, const Area& area) const;
    bool CopiesAsItIs(const CXAVFrame& target, const CXAVFrame& picture) const;
    bool SharesSource() const;
    void CleanSource(FeedFrame& frame);
    void CopyWhole(CXAVFrame& target, const CXAVFrame& picture) const;

    const VideoStandard& m_standard;
    const AVPixelFormat m_format;
    CXFramePool m_pool;
    // How the scale and the borders beside a picture are written.
    const LineWrites m_writes;
    CXFrameScaler m_scaler;
    CXAVFrame m_scaled;

    // A frame without pixels, of the output's format and size, that pictures are compared with.
    CXAVFrame m_outputKind;

    // The last result and what it was made from.
    CXAVFrame m_fitted;
    // The last result shares the source's own pixels.
    bool m_fittedIsSource = false;
    // The source's own pixels were taken to be written, and what was under the areas written is in m_kept.
    bool m_sourceTaken = false;
    // Since the last call of Fit.
    bool m_lastTakenIsSource = false;
    CXKeptAreas m_kept;
    FeedFrame m_source = {PictureKind::Black};
    VideoOptions m_options;
    FieldPlan m_fields;
    // The results in a row, up to the last, that were each for a source other than the one before: held frames and
    // sources slower than the output end the run.
    int m_newInARow = 0;
};
