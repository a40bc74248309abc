#pragma once

#include "platform/window/Wnd.h"

struct VUMeterNotify : NotifyHeader {
    enum Code { kLeftButtonDown = 130, kRightButtonUp = 131 };

    CPoint screenPoint;
    int channel = -1; // whose bar is under the mouse
};

// One bar for each audio channel, from -60 to 0 dB, with a peak line that holds and then falls.
class CXMVUMeter : public CWnd {
public:
    // The frame round a bar tells how its channel is being listened to.
    enum class Mark { None, Left, Right, Both };
    static constexpr int kAllChannels = -1;

    // A floating meter is a window of its own, owned by the parent and placed in screen coordinates.
    void SetFloating(bool floating) { m_floating = floating; }
    bool IsFloating() const { return m_floating; }
    bool Create(CWnd* parent, int id, const CRect& rect = {0, 0, 1, 1});
    bool CreateFromItem(int id, CWnd* parent);
    QString GetClassName() const override { return "CXMVUMeter"; }
    // Where the window is, or last was, on the screen.
    const CRect& GetLastWindowRect() const { return m_windowRect; }

    // Linear, 65535 being full scale. Channels beyond the levels given are silent.
    void SetLevels(std::span<const uint16_t> levels);
    void ResetLevels() { SetLevels({}); }
    // From 0 (-60 dB or less) to 1 (0 dB).
    double GetLevel(int channel) const { return m_channels.at(static_cast<size_t>(channel)).level; }
    double GetPeak(int channel) const { return m_channels.at(static_cast<size_t>(channel)).peak; }

    void SetChannelCount(int count);
    int GetChannelCount() const { return static_cast<int>(m_channels.size()); }
    // Ignored unless between 1 and the number of channels.
    void SetRows(int rows);
    int GetRows() const { return m_rows; }
    void SetChannelMark(int channel, Mark mark);
    // The channel whose bar holds the point, or -1.
    int HitTest(CPoint point) const;

protected:
    bool OnCreate() override;
    void OnSize(int width, int height) override;
    void OnMove() override;
    void OnPaint(CDC& dc) override;
    void OnTimer(int id) override;
    void OnLButtonDown(uint32_t keys, CPoint point) override;
    void OnRButtonUp(uint32_t keys, CPoint point) override;

private:
    struct Channel {
        double level = 0;
        double peak = 0;
        int holdTicks = 0;
        Mark mark = Mark::None;
    };

    CRect GetRowRect(int row) const;
    std::vector<CRect> GetBarRects() const;
    static void DrawBar(CDC& dc, const CRect& bar, const Channel& channel);
    void Notify(int code, CPoint point);

    bool m_floating = false;
    int m_rows = 1;
    std::vector<Channel> m_channels = std::vector<Channel>(8);
    CRect m_windowRect;
};
