#include "renderserver/ServerStatusDlg.h"

#include "common/foundation/Format.h"
#include "common/kit/ControlHelpers.h"
#include "graphics/compositor/GRFXImageCache.h"

void CServerStatusDlg::OnInitDialog() {
    constexpr int kRefreshTimer = 719;
    const auto [width, height] = GetClientRect().Size();
    SetWindowText("Server status");
    CreateEditControl({}, Style::TabChild | Style::VScroll | EditStyle::MultiLine | EditStyle::ReadOnly, 2, 2,
                      width - 4, height - 28, this, kReport);
    CreateMkButton("Close", Style::TabChild | ButtonStyle::Default, width - 52, height - 24, 48, 20, this, kIdOk);
    Refresh();
    SetTimer(kRefreshTimer, 1000);
}

void CServerStatusDlg::Refresh() {
    const CGRFXImageCache& cache = GetAnimationCache();
    SetDlgItemText(kReport, Format("Cache allocated size: %.2f Mb\r\nCached %d files",
                                   double(cache.GetTotalSize()) / (1 << 20), cache.GetCount()));
}
