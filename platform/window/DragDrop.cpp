#include "platform/window/DragDrop.h"

#include "platform/window/internal/InputRouter.h"

#include <QCoreApplication>
#include <QDrag>
#include <QMimeData>

namespace {

using Ptr = WindowState::Ptr;

constexpr int kRestIntervalMs = 50;

// The drag that hovers over one of our windows.
struct Hover {
    uint32_t target = 0;
    CDataObject data;
    CPoint screenPoint;
    uint32_t keys = 0;
    uint32_t allowed = 0;
};

Hover g_hover;
std::function<uint32_t(const CDataObject&, uint32_t)> g_dragRunner;

uint32_t Ask(const Ptr& target, uint32_t (CDropHandler::*step)(const DragEvent&), const Hover hover) {
    if (!target || !target->wnd || !target->dropHandler)
        return DropEffect::None;
    const CPoint point = hover.screenPoint - target->GetClientOriginOnScreen();
    return (target->dropHandler->*step)({hover.data, hover.keys, point, hover.allowed}) & hover.allowed;
}

// Lists scroll while a drag rests at their edge, and the display reports only moves.
QTimer& RestTimer() {
    static QTimer* const timer = [] {
        auto* rest = new QTimer(QCoreApplication::instance());
        QObject::connect(rest, &QTimer::timeout,
                         [] { Ask(WindowState::Find(g_hover.target), &CDropHandler::DragOver, g_hover); });
        return rest;
    }();
    return *timer;
}

Hover EndHover() {
    RestTimer().stop();
    return std::exchange(g_hover, {});
}

void LeaveTarget() {
    const Ptr target = WindowState::Find(EndHover().target);
    if (target && target->wnd && target->dropHandler)
        target->dropHandler->DragLeave();
}

Ptr FindDropTarget(const Ptr& top, CPoint screenPoint) {
    if (!top || !top->TakesInput())
        return nullptr;
    Ptr target = top->HitTest(screenPoint, true);
    while (!target->dropHandler && !target->IsTopLevel())
        target = target->parent;
    return target->dropHandler ? target : nullptr;
}

} // namespace

uint32_t InjectDrag(CWnd& topLevel, DragStep step, const CDataObject& data, CPoint screenPoint, uint32_t keys,
                    uint32_t allowed) {
    const Ptr target =
        step == DragStep::Leave ? nullptr : FindDropTarget(WindowState::Of(topLevel.GetTopLevel()), screenPoint);
    const bool entering = !target || target->id != g_hover.target;
    if (entering)
        LeaveTarget();
    if (!target)
        return DropEffect::None;

    SetHeldKeys(keys);
    g_hover = {target->id, data, screenPoint, keys, allowed};
    if (entering)
        Ask(target, &CDropHandler::DragEnter, g_hover);
    if (step == DragStep::Drop)
        return Ask(target, &CDropHandler::Drop, EndHover());
    RestTimer().start(kRestIntervalMs);
    return Ask(target, &CDropHandler::DragOver, g_hover);
}

uint32_t DoDragDrop(CWnd& source, const CDataObject& data, uint32_t allowed) {
    const Ptr held = WindowState::Of(&source);
    YieldMouse();
    if (const auto runner = g_dragRunner)
        return runner(data, allowed);
    if (!held || IsHeadless())
        return DropEffect::None;

    QMimeData* const mime = ToMimeData(data);
    // The toolkit starts no drag without data.
    mime->setData("application/x-castora", "drag");
    auto* const drag = new QDrag(held->surface.get()); // deleted by the toolkit
    drag->setMimeData(mime);
    const Qt::DropAction action = drag->exec(Qt::DropActions::fromInt(allowed));
    LeaveTarget();
    YieldMouse();
    return action & DropEffect::All;
}

void SetDragRunner(std::function<uint32_t(const CDataObject& data, uint32_t allowed)> runner) {
    g_dragRunner = std::move(runner);
}
