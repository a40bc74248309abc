#pragma once

#include "media/player/PictureFitter.h"

// Turns a clip's pictures into frames of the output's, 8-bit UYVY, as they leave the decoder, where the fitter would
// repack them whole into a frame of their own size (10-bit pictures of the frame's size) or scale them over the whole
// frame from pictures that hold more than a frame (2160p into HD, HD into standard definition): the pictures are then
// given back to the decoder at once, and what waits in the clip's queue holds half the memory or less. A picture for
// each field (50p in a frame of 25) becomes one frame with the lines of each picture's own field. The frames are made
// by the fitter's own conversions, so fitting them gives the bytes that fitting the pictures would have given. For one
// thread: the clip's decoding thread.
class CPictureNarrower {
public:
    // The frames that the pool of a player's narrowers keeps for reuse. A clip's frames come and go one a frame, and
    // each frame kept beside those in use is 4 MiB more that the channel holds. The count of those in use swings with
    // the decoding's pace, its queue emptying and filling again, so the pool also keeps what the clips held at once
    // over the last few seconds' frames, and no more: a frame that comes back is then used again rather than freed
    // and made afresh, page by page, a moment later.
    static constexpr size_t kSpareFrames = 1;
    static constexpr size_t kRecentFrames = 100;
    static std::shared_ptr<CXFramePool> NewFramePool() {
        return std::make_shared<CXFramePool>(kSpareFrames, kRecentFrames);
    }

    // The options are those when the clip is added. Where they change while it plays, its frames are fitted from the
    // 8-bit frames, as any other 8-bit source would be. The frames come from the pool, which the clips of a player
    // share, so that those of a clip that ends serve the next one.
    CPictureNarrower(const VideoStandard& standard, AVPixelFormat format, const VideoOptions& options,
                     std::shared_ptr<CXFramePool> frames);

    // Whether pictures of this kind may be narrowed for the standard: 10-bit, of the frame's size; or of another size,
    // each picture more bytes than a frame.
    static bool MayNarrow(const VideoStandard& standard, AVPixelFormat format, int width, int height);

    FeedFrame Narrow(FeedFrame frame);
    // A frame of two pictures, drawn as they are decoded, so that the clip holds none of them while the next is decoded:
    // the first, before the later one is decoded, into the frame's first field, and then the later one (empty where none
    // comes) into its second, which finishes the frame as Narrow would; without a later picture, the first one's lines
    // are in both fields. Each is true where the frame now holds the picture, which may be let go of. Otherwise the
    // frame is left for Narrow, given both pictures: so where the pictures of a frame cannot be drawn apart (of fields
    // of their own, moved a line down, not filling the frame).
    bool DrawFirst(FeedFrame& frame);
    bool DrawLater(FeedFrame& frame);
    // Lets go of the last picture and its frame, which a repeat of the picture would have shared.
    void Forget();

private:
    bool Narrows(const CXAVFrame& picture) const;
    bool Scales(const CXAVFrame& picture) const;
    FeedFrame Scaled(FeedFrame frame);
    // Empty where the conversion fails.
    CXAVFrame Repacked(const CXAVFrame& picture, bool moveDown = false);
    bool MovesDown(const CXAVFrame& picture) const;
    CXAVFrame Woven(const CXAVFrame& earlier, const CXAVFrame& later);
    CXAVFrame NewFrame(const CXAVFrame& like);
    // Whether the picture is drawn into one field alone where it comes first or later in a frame of two.
    bool DrawsApart(const CXAVFrame& picture) const;
    bool DrawField(CXAVFrame& frame, const CXAVFrame& picture, bool isFirst);
    // The rows of the output's field, first or second in time.
    bool IsTopField(bool isFirst) const { return isFirst == (m_standard.fieldMode != FieldMode::BottomFirst); }

    const VideoStandard& m_standard;
    const AVPixelFormat m_format;
    const VideoOptions m_options;
    // Asked where a picture goes, and never given a frame.
    const CPictureFitter m_placer;
    CXFrameScaler m_scaler;
    // A frame's pixels come back to it once the clip's queue, the player and the output have all let go of them, so a
    // frame is never written while another holds it, and a clip that plays on touches no fresh pages for its pictures.
    const std::shared_ptr<CXFramePool> m_frames;
    // A source slower than the output gives the same picture to several frames; holding it keeps its address unique.
    CXAVFrame m_lastPicture;
    CXAVFrame m_lastRepacked;
    // Draws the scaled pictures as the player's fitter would. libswscale's scale (4:4:4) shares out its lines on as
    // many threads, since alone it takes 35 ms for a frame of 2160p50, a frame's time, and the four 12. Our own scale
    // makes them on the decoding thread alone where a vector set makes them, 2 to 3 ms a field of 2160p50 while the
    // decoder's threads go on with the packets that they hold, for less CPU time than four threads take between them
    // (OwnScaleThreads). Its frames wait in the clip's queue while the decoder's next pictures pass through the caches,
    // so our own scale writes them past the caches.
    CPictureFitter m_drawer;
    // The last scaled picture that was alone in its frame, and its frame. Pairs are not kept: each pair is new, and
    // holding one would keep two pictures from the decoder.
    CXAVFrame m_lastScaledPicture;
    CXAVFrame m_lastScaled;
    // The frame whose pictures are drawn one at a time, from its first picture until its later one.
    CXAVFrame m_drawing;
};
