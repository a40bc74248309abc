#include "playout/window/ClipTrimming.h"

#include "playout/app/MessageBoxes.h"
#include "playout/trim/ClipTrims.h"
#include "playout/window/PlayoutMainWnd.h"

namespace {

const uint32_t g_msgTrimReturn = RegisterWindowMessage(kTrimReturnMessage);

} // namespace

CClipTrimming::CClipTrimming(CPlayoutMainWnd& window) : m_window(window), m_launcher(window) {}

void CClipTrimming::Open(CProgramView& view) {
    // Asked first, because it may apply a waiting reply to the lists.
    const bool hasFreeSlot = m_launcher.HasFreeSlot();
    const CPlayItem* const item = view.GetClipList().GetSelectedItem();
    if (!item) {
        view.LogViewText("TRIM: Invalid list or selection\n");
    } else if (!item->As<CClipItem>()) {
        view.LogViewText("TRIM: Item is not clip\n");
    } else if (!hasFreeSlot) {
        view.LogViewText("TRIM: Max process limit, exiting\n");
        ShowErrorBox(view.GetDialogOwner(),
                     Format("Cannot open trim window because maximum process set of %d is reached.\nTo open new one "
                            "you must first close other trim window.",
                            CTrimmerLauncher::kMostTrimmers));
    } else {
        Start(view, *item->As<CClipItem>());
    }
}

void CClipTrimming::Start(CProgramView& view, const CClipItem& clip) {
    const TrimHandOff request = CollectTrimSegments(view.GetProgram(), clip);
    view.LogViewText("TRIM: %s\n", request.path);
    switch (m_launcher.Start(request)) {
    case CTrimmerLauncher::Result::Started:
        view.LogViewText("TRIM: Trimmer process started\n");
        break;
    case CTrimmerLauncher::Result::NoMemory:
        view.LogViewText("TRIM: Memory problem, exiting\n");
        ShowErrorBox(view.GetDialogOwner(), "Cannot open trim window because of memory problem.");
        break;
    case CTrimmerLauncher::Result::CannotStart:
        view.LogViewText("TRIM: Cannot start Trimmer window\n");
        break;
    }
}

void CClipTrimming::OnMessage(uint32_t message, intptr_t wParam, intptr_t) {
    if (message == g_msgTrimReturn)
        OnTrimReturn(uint32_t(wParam));
}

void CClipTrimming::OnTrimReturn(uint32_t processId) {
    if (const std::optional<TrimHandOff> reply = m_launcher.TakeReply(processId))
        ApplyTrimResult(*reply);
    m_launcher.RemoveExited();
}

void CClipTrimming::ApplyTrimResult(const TrimHandOff& reply) {
    for (CProgramView* view : m_window.GetViews()) {
        CBlockItem& program = view->GetProgram();
        const CItemLock lock(program);
        CPlayItem* const item = FindItemById(&program, reply.GetId());
        if (!item)
            continue;
        if (CClipItem* clip = item->As<CClipItem>()) {
            view->LogViewText("TRIM: OK [%s]\n", clip->GetFileName());
            ApplyTrimSegments(program, *clip, reply.segments);
            view->RefreshAfterChange();
        }
        return;
    }
    LogUser("TRIM: Clip not found\n");
}

void OpenInTrimmer(CProgramView& view) {
    g_MainWnd->GetExtensions().Find<CClipTrimming>()->Open(view);
}
