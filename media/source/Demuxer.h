#pragma once

#include "media/core/Ffmpeg.h"
#include "media/core/MediaTypes.h"

#include <QString>
#include <deque>
#include <functional>
#include <map>

using Packet = FfmpegPtr<AVPacket>;

// Reads the packets of chosen streams from a container, with their time stamps turned into RefTime on the file's
// timeline. For one thread at a time.
class CDemuxer {
public:
    CDemuxer(QString path, FfmpegPtr<AVFormatContext> container);

    const AVFormatContext& GetContainer() const { return *m_container; }
    // Before the first read; at most one video stream.
    void Select(const AVStream& stream);
    RefTime GetStartTime(const AVStream& stream) const;

    // Null at the end of the file, or of what can be read of it.
    Packet Read();
    // The video goes on with the last key frame at or before the time, the sound somewhat before it. The search is
    // given up when `cancelled` says so; another seek must follow then.
    void Seek(RefTime time, const std::function<bool()>& cancelled);

private:
    // What keeps one stream's time stamps running on where the file's jump.
    struct Continuity {
        RefTime last = kNoTime;
        RefTime step = 0;
        RefTime offset = 0;
    };

    Packet ReadFromFile();
    RefTime ToTimeline(int64_t stamp, AVRational base) const;
    void BridgeJump(AVPacket& packet);
    bool MoveNear(RefTime time);
    void Reopen();
    void ForgetPosition();
    bool ScanTo(RefTime time, const std::function<bool()>& cancelled);

    const QString m_path;
    FfmpegPtr<AVFormatContext> m_container;
    const RefTime m_origin;
    std::map<int, Continuity> m_selected;
    // Of whichever stream was read last.
    RefTime m_latestTime = 0;
    RefTime m_latestOffset = 0;
    int m_videoStream = -1;
    bool m_atStart = true;
    // Read while seeking and not yet handed out.
    std::deque<Packet> m_scanned;
};
