#pragma once

#include "platform/window/Wnd.h"

// The large display of what is on air: the clip and the playlist with their progress, the clip's countdown and the
// time of day. A double click sends the parent CommandCode::DoubleClicked.
class CXClock2 : public CWnd {
public:
    CXClock2() { EnableDoubleClicks(); }
    bool Create(CWnd* parent, int id, const CRect& rect = {0, 0, 1, 1});
    QString GetClassName() const override { return "CXClock2"; }

    void SetLargeMode(bool large);
    // In milliseconds; negative times count as 0.
    void SetTimes(const QString& playlistCaption, int64_t playlistPosition, int64_t playlistEnd,
                  const QString& clipCaption, int64_t clipPosition, int64_t clipEnd);
    QString GetCountdownText() const;

protected:
    bool OnCreate() override;
    void OnSize(int width, int height) override;
    void OnPaint(CDC& dc) override;
    void OnTimer(int id) override;
    void OnLButtonDblClk(uint32_t keys, CPoint point) override;

private:
    struct Progress {
        QString caption;
        int64_t position = 0;
        int64_t end = 0;

        bool operator==(const Progress&) const = default;
    };

    void LayOut();
    // The strip of a line that shows its progress.
    static CRect BarOf(const CRect& line);
    static int PlayedEdge(const CRect& bar, const Progress& progress);
    static void DrawProgress(CDC& dc, const CRect& line, const Progress& progress, int fontHeight, uint32_t format);

    bool m_large = false;
    Progress m_playlist;
    Progress m_clip;
    CRect m_clipLine;
    CRect m_playlistLine;
    CRect m_countdownBox;
    CRect m_timeBox;
    CFont m_countdownFont;
};
