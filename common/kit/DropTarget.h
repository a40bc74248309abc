#pragma once

#include "platform/window/DragDrop.h"
#include "platform/window/Wnd.h"

#include <chrono>

// What a list or tree tells its drop target. Keys are MouseKey bits, effects DropEffect bits, and points are in client
// coordinates.
class CMDropClient {
public:
    virtual ~CMDropClient() = default;
    virtual uint32_t OnDragEnter(const CDataObject& data, uint32_t keys, CPoint point) = 0;
    virtual uint32_t OnDragOver(const CDataObject& data, uint32_t keys, CPoint point) = 0;
    virtual void OnDragLeave() = 0;
    virtual bool OnDrop(const CDataObject& data, uint32_t effect, CPoint point) = 0;
    // Whether the rows can be scrolled that way; with `scroll` they are.
    virtual bool OnScroll(ScrollCode code, int position, bool scroll) = 0;
};

// Passes the drags over a window to its client, keeps the client's answers within what the source allows, and scrolls
// the client while the mouse rests near the top or bottom edge. The client is "left" for as long as it scrolls.
class CMDropTarget : private CDropHandler {
public:
    ~CMDropTarget() override { Revoke(); }

    // The client is not owned. False without a client or a window.
    bool Register(CWnd* window, CMDropClient* client);
    void Revoke();

private:
    uint32_t DragEnter(const DragEvent& event) override;
    uint32_t DragOver(const DragEvent& event) override;
    void DragLeave() override;
    uint32_t Drop(const DragEvent& event) override;

    // False when the point is not where the client scrolls.
    bool OnDragScroll(const DragEvent& event);
    void EnterClient(const DragEvent& event);

    CWndHandle m_window;
    CMDropClient* m_client = nullptr;
    bool m_entered = false;
    std::optional<ScrollCode> m_scrollCode;
    std::chrono::steady_clock::time_point m_nextScroll;
};

// The wanted effect when it is allowed, else the nearest one that is.
uint32_t FilterDropEffect(uint32_t wanted, uint32_t allowed);
// The effect that the held keys ask for, out of those a window accepts: Ctrl copies; otherwise move, then link.
uint32_t ChooseDropEffect(uint32_t keys, uint32_t accepted);
// Whether the mouse has gone far enough from a press to begin a drag.
bool IsDragDistance(CPoint press, CPoint point);
