#include "graphics/compositor/GRFXFrameConverter.h"

#include "graphics/compositor/GRFXEngine.h"
#include "media/core/Ffmpeg.h"

bool CGRFXFrameConverter::KeysInPlace() const {
    // The graphics of the frame before are those of this one but where something moves on or off.
    return m_mode == OutputMode::Uyvy && m_engine.KeyedGraphicsUYVY();
}

bool CGRFXFrameConverter::Convert(CXAVFrame& output, const CXAVFrame& picture, RefTime time, CXKeptAreas* kept) {
    if (m_mode != OutputMode::Uyvy)
        return av_frame_copy(output.Get(), picture.Get()) >= 0 && m_engine.Compose(time, output);
    if (!m_engine.LockInputFrame(picture))
        return false;
    m_engine.ComposeUYVY(time);
    return m_engine.ReadOutputUYVY(output, kept);
}
