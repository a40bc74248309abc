#pragma once

#include "media/record/StreamEncoder.h"

#include <optional>

// One file of a recording, or one network stream, with its encoders. Every call returns 0 or one of FFmpeg's negative
// errors, and may wait for the disk. For one thread at a time.
class CRecordWriter {
public:
    // Both outlive the writer.
    CRecordWriter(const RecordProfiles& profile, const VideoStandard& source) : m_profile(profile), m_source(source) {}
    CRecordWriter(const CRecordWriter&) = delete;
    CRecordWriter& operator=(const CRecordWriter&) = delete;
    ~CRecordWriter();

    // A file never replaces another: its name gets a number, from `leastPart` on. A failure leaves no file.
    int Open(int leastPart);
    // One frame of the program.
    int Write(const CXAVFrame& picture, std::span<const int16_t> sound);
    int Finish();

    // The path or URL, and the number that the file was given.
    const QString& GetTarget() const { return m_target; }
    int GetPart() const { return m_part; }
    int64_t GetFrameCount() const { return m_frames; }

private:
    int OpenEncoders();
    int OpenFile();
    int OpenSocket();
    int WriteHeader();
    int64_t GetMuxRate() const;

    const RecordProfiles& m_profile;
    const VideoStandard& m_source;
    QString m_target;
    int m_part = 0;
    int64_t m_frames = 0;
    AVFormatContext* m_muxer = nullptr;
    std::optional<CVideoEncoder> m_video;
    std::optional<CAudioEncoder> m_audio;
};
