#pragma once

#include "platform/system/Geometry.h"
#include "platform/window/Clipboard.h"

#include <functional>

class CWnd;

namespace DropEffect {
constexpr uint32_t None = 0;
constexpr uint32_t Copy = 1;
constexpr uint32_t Move = 2;
constexpr uint32_t Link = 4;
constexpr uint32_t All = Copy | Move | Link;
} // namespace DropEffect

struct DragEvent {
    const CDataObject& data;
    uint32_t keys;    // MouseKey bits
    CPoint point;     // in the target's client coordinates
    uint32_t allowed; // the effects that the source offers; files from other programs always allow Link
};

// A window's side of drags over it, from this program or another; see CWnd::SetDropHandler.
// Each answer is the one DropEffect that a drop would have, or had.
class CDropHandler {
public:
    virtual ~CDropHandler() = default;
    virtual uint32_t DragEnter(const DragEvent& event) = 0;
    // Also right after DragEnter, and again every 50 ms while the mouse rests.
    virtual uint32_t DragOver(const DragEvent& event) = 0;
    virtual void DragLeave() = 0;
    // Comes in place of DragLeave when the button is released.
    virtual uint32_t Drop(const DragEvent& event) = 0;
};

// Drags the data, which may be empty, until the button is released, and returns the effect of the drop.
// Call it from a mouse move with the left button held. The capture is released, and no button-up follows.
uint32_t DoDragDrop(CWnd& source, const CDataObject& data, uint32_t allowed = DropEffect::All);

// Enters a step of a drag exactly as the display does, and returns the effect that the window there answers.
enum class DragStep { Over, Leave, Drop };
uint32_t InjectDrag(CWnd& topLevel, DragStep step, const CDataObject& data, CPoint screenPoint, uint32_t keys,
                    uint32_t allowed = DropEffect::All);
// Has DoDragDrop call `runner` in place of the user's drag, until an empty one is set.
void SetDragRunner(std::function<uint32_t(const CDataObject& data, uint32_t allowed)> runner);
