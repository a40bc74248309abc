#pragma once

#include "platform/window/Desktop.h"
#include "platform/window/Wnd.h"

// Edits a routing of audio channels: the user drags from a source on the left to a target on the right, and clicks
// the end of a line to remove it. A routing holds each target's source, negative for none.
class CMAudMapper : public CWnd {
public:
    // The code of the plain NotifyHeader that the parent gets after each change by the user.
    static constexpr int kRoutingChanged = 256;
    static constexpr int kUnrouted = -1;

    bool Create(CWnd* parent, int id, const CRect& rect = {0, 0, 1, 1}, uint32_t style = Style::VisibleChild);
    bool CreateAt(uint32_t style, int x, int y, int width, int height, CWnd* parent, int id);
    bool CreateFromItem(int id, CWnd* parent);
    QString GetClassName() const override { return "CMAudMapper"; }

    // Without a routing each target gets the source of its own number.
    void SetChannels(int sources, int targets, std::span<const int> routing = {});
    void ResetRouting() { SetChannels(m_sourceCount, GetTargetCount()); }
    // Fills all of `routing`, with kUnrouted beyond the targets, and returns the number of targets.
    int GetRouting(std::span<int> routing) const;
    void SetRoute(int source, int target);

    CRect GetSourceBox(int source) const;
    CRect GetTargetBox(int target) const;

    ColorRef m_backColor = SysColor::ButtonShadow;
    ColorRef m_boxFaceColor = 0xC0C0C0;
    ColorRef m_boxFrameColor = 0;

protected:
    void OnPaint(CDC& dc) override;
    void OnLButtonDown(uint32_t keys, CPoint point) override;
    void OnMouseMove(uint32_t keys, CPoint point) override;
    void OnLButtonUp(uint32_t keys, CPoint point) override;
    void OnCaptureLost() override;

private:
    int GetTargetCount() const { return static_cast<int>(m_routing.size()); }
    bool IsRouted(int target) const;
    CPoint GetSourceAnchor(int source) const;
    CRect GetSourceHandle(int source) const;
    CRect GetTargetHandle(int target) const;
    // The targets that a click there would unroute.
    std::vector<int> GetRoutesAt(CPoint point) const;
    void DrawBox(CDC& dc, const CRect& box, int index, bool alignRight) const;
    void RoutingChanged();

    int m_sourceCount = 0;
    std::vector<int> m_routing;
    int m_dragSource = -1;
    CPoint m_dragEnd;
};
