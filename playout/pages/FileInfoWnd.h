#pragma once

#include "common/kit/WDlgClass.h"

class CClipItem;

// What the "File info" page shows of a clip's file; all empty for what cannot be read.
struct ClipFileInfo {
    QString videoFormat;
    QString videoTimes;
    QString frameRate;
    QString resolution;
    QString audioFormat;
    QString audioTimes;
    QString channels;

    bool operator==(const ClipFileInfo&) const = default;
};

// Only the first video and the first audio stream count; a cover picture is no video.
ClipFileInfo ReadClipFileInfo(const QString& path);

// The "File info" page: the container and stream facts of the clip selected in the main window. A quick run of
// selections reads only the last one.
class CFileInfoWnd final : public CWDlgClass {
public:
    enum ControlId {
        kHeader = 100,
        kVideoFormat,
        kVideoTimes,
        kFrameRate,
        kResolution,
        kAudioFormat = 107,
        kAudioTimes,
        kChannels,
    };

    CFileInfoWnd();
    ~CFileInfoWnd() override { DestroyWindow(); }

    // Null or another kind of item shows "NA".
    void SetClip(const CClipItem* clip);
    const QString& GetPath() const { return m_path; }
    // Reads the file now, as the timer does.
    void ReadNow();

private:
    enum TimerId { kReadTimer = 1 };

    void OnInitDialog() override;
    void OnTimer(int id) override;
    void OnDestroy() override;
    void Refresh();
    void ShowInfo(const ClipFileInfo& info);

    QString m_path;
};
