#pragma once

#include "common/kit/StImage.h"
#include "common/kit/WDlgClass.h"
#include "common/kit/XMTrimmer.h"
#include "designer/commands/EditorParams.h"
#include "graphics/objects/ClipSource.h"
#include "graphics/objects/GfxKxa.h"

// The base of the dialogs that pick two frames on a bar, below a picture of the frame last moved to.
class CPositionsDlg : public CWDlgClass {
public:
    static constexpr int kTrimmerId = 410;

    ~CPositionsDlg() override { DestroyWindow(); }

protected:
    // The picture follows once the bar has rested for `delayMs`.
    CPositionsDlg(const QString& title, int delayMs);

    // Empty when there is no such frame.
    virtual GfxPixels GetFrame(int frame) = 0;

    // An out frame of 0 is the last one.
    void ShowRange(int frameCount, int in, int out);
    bool IsOutAtEnd() const { return m_trimmer.GetOut() >= m_lastFrame; }

    void OnInitDialog() override;
    void OnTimer(int id) override;
    intptr_t OnNotify(NotifyHeader& record) override;

    CXMTrimmer m_trimmer;

private:
    void ShowWantedFrame();

    const QString m_title;
    const int m_delayMs;
    CStImage m_picture;
    int m_lastFrame = 0;
    int m_wantedFrame = 0;
    int m_shownFrame = -1;
};

// Edits the loop of a clip; its start and end pass through.
class CClipPositionsDlg : public CPositionsDlg {
public:
    CClipPositionsDlg(const QString& file, const ClipPositions& positions);

    // After OK, what was chosen.
    const ClipPositions& GetPositions() const { return m_positions; }

protected:
    GfxPixels GetFrame(int frame) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    // `unitsPerSecond` is the time's unit.
    double TimeToFrames(int64_t time, int64_t unitsPerSecond) const;
    int64_t FrameToTime(int frame, int64_t unitsPerSecond) const;

    QString m_file;
    ClipPositions m_positions;
    CClipSource m_clip;
};

// Edits an animation's first and last frame. OK stores them in the object, which counts as changed if they differ.
class CKxaPositionsDlg : public CPositionsDlg {
public:
    explicit CKxaPositionsDlg(CGfxKxa& object);

protected:
    GfxPixels GetFrame(int frame) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    CGfxKxa& m_object;
    CKxaFile m_animation;
};
