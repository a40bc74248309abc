#include "designer/panels/MemoryPanel.h"

#include "common/foundation/Format.h"
#include "common/kit/ControlHelpers.h"
#include "graphics/image/ImageFileCache.h"

namespace {

struct Row {
    const char* label;
    int y;
    CMemoryPanel::ChildId value;
};
constexpr Row kRows[] = {{"Max", 4, CMemoryPanel::kCapacity},
                         {"Used", 24, CMemoryPanel::kBytes},
                         {"Items", 42, CMemoryPanel::kCount}};

QString FormatMegabytes(uint64_t bytes) {
    return Format("%.2f Mb", double(bytes) / 1048576);
}

} // namespace

CMemoryPanel::CMemoryPanel() {
    m_clientSize = {96, 62};
    m_style = Style::Child;
}

void CMemoryPanel::OnInitDialog() {
    SetWindowText("Bitmap cache");
    for (const Row& row : kRows) {
        CreateStaticControl(row.label, Style::VisibleChild, 4, row.y, 26, 16, this, kIdNone);
        CreateStaticControl("--", Style::VisibleChild, 34, row.y, 56, 16, this, row.value);
    }
    SetTimer(kTimer, kTickMs);
}

void CMemoryPanel::OnTimer(int id) {
    if (id == kTimer)
        ShowCache();
}

void CMemoryPanel::ShowCache() {
    const auto show = [this](uint64_t& shown, uint64_t now, int id, const QString& text) {
        if (std::exchange(shown, now) != now)
            SetDlgItemText(id, text);
    };
    const uint64_t capacity = ImageCacheCapacity();
    const uint64_t bytes = ImageCacheBytes();
    const uint64_t count = uint64_t(ImageCacheCount());
    show(m_capacity, capacity, kCapacity, FormatMegabytes(capacity));
    show(m_bytes, bytes, kBytes, FormatMegabytes(bytes));
    show(m_count, count, kCount, QString::number(count));
}
